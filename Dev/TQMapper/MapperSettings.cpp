/*
 * Reads and writes the editor's General settings. Each colour goes through a fixed table of
 * setting names and fallbacks indexed by OutlineColor, every failed write is thrown as an error,
 * and the case setting is read through MapModel.
 */
#include "Dev/TQMapper/MapperSettings.h"

#include "Dev/TQMapper/MapModel.h"
#include "core/Settings.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

namespace MapperSettings {

namespace {

const int kGeneral = 2000;
const QString kOutputCase = QStringLiteral("OutputCase");

void save(const QString& name, const QString& text) {
    // The first setting that cannot be stored stops its caller, carrying the setting's name.
    if (!modMain::SaveRegEntry(kGeneral, name, text))
        throw platform::VbError(75, QStringLiteral("Path/File access error"), name);
}

} // namespace

const std::array<ColorSetting, kOutlineColors>& ColorSettings() {
    static const std::array<ColorSetting, kOutlineColors> settings{{
        {"ColorUnselected", 0},
        {"ColorHighlighted", 0xFF0000},
        {"ColorSelected", 0x0000FF},
        {"ColorDrawn", 0x00FFFF},
    }};
    return settings;
}

qint32 ReadColor(OutlineColor which) {
    const ColorSetting& setting = ColorSettings()[size_t(which)];
    // The fallback goes in as decimal text, so a missing entry parses back to the table's colour.
    return platform::CLng(platform::Val(modMain::GetRegEntry(kGeneral, QString::fromLatin1(setting.name),
                                                             QString::number(setting.fallback))));
}

QString ColorText(qint32 color) {
    return color >= 0 ? u' ' + QString::number(color) : QString::number(color);
}

void WriteColor(OutlineColor which, qint32 color) {
    save(QString::fromLatin1(ColorSettings()[size_t(which)].name), ColorText(color));
}

bool ReadUpperCase() {
    return MapModel::OutputCase() == MapSourceWriter::OutputCase::Upper;
}

void WriteUpperCase(bool upper) {
    save(kOutputCase, upper ? QStringLiteral("Upper") : QStringLiteral("Lower"));
}

int PopupTop(int buttonTop, int buttonBottom, int popupHeight, int screenBottom) {
    // The sum is taken in 64 bits so it cannot overflow. E.g. button 400 to 420, popup 200, screen
    // bottom 600: 621 passes 600, so the popup goes at 199.
    if (qint64(buttonBottom) + 1 + popupHeight <= screenBottom)
        return buttonBottom + 1;
    return buttonTop - 1 - popupHeight;
}

} // namespace MapperSettings
