#include "Settings.h"

#include "core/TextHelpers.h"
#include "platform/RegistryWriter.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <QDir>
#include <atomic>
#include <cstdio>

namespace modMain {

namespace {

using platform::HKEY_CURRENT_USER;
using platform::Program;
using platform::Registry;
using platform::RegType;

std::atomic<Program> g_program{Program::Tamvex};

constexpr int kRecentURLs = 20;
const QString kURLSection = QStringLiteral("URLs");

// The image-map and style-sheet editors read every value that is not text
// as the empty text; the main program and the FTP client show a REG_DWORD
// in hexadecimal.
bool readsDwordAsHex(Program program) {
    return program == Program::Tamvex || program == Program::TQFtp;
}

QString dwordText(quint32 value) {
    return QStringLiteral("&h") + QStringLiteral("%1").arg(value, 8, 16, QChar(u'0')).toUpper();
}

struct ResolvedKey {
    platform::HKEY root;
    QString path;
};

ResolvedKey resolve(const RegSection& section, platform::HKEY root) {
    const Program program = SettingsProgram();
    const QString name = section.name(program);
    if (root == 0)
        return {HKEY_CURRENT_USER, ProgramKey(program) + name};
    return {root, name};
}

// The program's own key, which its settings file holds whole.
QString programRootKey() {
    return ProgramKey(SettingsProgram()).chopped(1);
}

QString urlName(int i) {
    return QStringLiteral("URL") + QString::number(i);
}

} // namespace

QString RegSection::name(Program program) const {
    if (m_isName)
        return m_name;
    const QString text = platform::LoadResString(m_id, program);
    if (text.isEmpty())
        throw platform::VbError(326, QStringLiteral("Resource with identifier '%1' not found").arg(m_id));
    return text;
}

void BindSettings(Program program) {
    g_program = program;
}

Program SettingsProgram() {
    return g_program;
}

QString ProgramKey(Program program) {
    switch (program) {
    case Program::TQMapper:
        return QStringLiteral("Software\\Velmora Software\\Tamvex Image Mapper\\");
    case Program::TQFtp:
        return QStringLiteral("Software\\Velmora Software\\Tamvex FTP Client\\");
    case Program::TQStyleEditor:
        return QStringLiteral("Software\\Velmora Software\\Tamvex Style Editor\\");
    default:
        return QStringLiteral("Software\\Velmora Software\\Tamvex\\");
    }
}

QString SettingsFile() {
    return Registry::fileOf(programRootKey());
}

QString SettingText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'G', 15);
    default:
        return value.toString();
    }
}

QString GetRegEntry(const RegSection& Key, const QString& ValueName, const QVariant& Default,
                    platform::HKEY root) {
    const QString fallback = SettingText(Default);
    const ResolvedKey key = resolve(Key, root);
    const std::optional<platform::RegValue> value = Registry::queryValue(key.root, key.path, ValueName);
    // A value is read whole, however long: a long program path or list
    // read as its default would be written back as that at the next save.
    if (!value)
        return fallback;
    switch (value->type) {
    case RegType::Sz:
    case RegType::ExpandSz: {
        const qsizetype nul = value->text.indexOf(QChar(0));
        return nul < 0 ? value->text : value->text.left(nul);
    }
    case RegType::Dword:
        return readsDwordAsHex(SettingsProgram()) ? dwordText(value->dword) : QString();
    default:
        return QString();
    }
}

bool SaveRegEntry(const RegSection& Key, const QString& ValueName, const QVariant& Data,
                  platform::HKEY root) {
    QString text = SettingText(Data);
    const ResolvedKey key = resolve(Key, root);
    if (text.isEmpty())
        text = QStringLiteral(" ");
    return Registry::setValue(key.root, key.path, ValueName, platform::RegValue::sz(text));
}

namespace {

QString writeFailure() {
    return QStringLiteral("The settings file %1 could not be written: %2.")
        .arg(SettingsFile(), Registry::lastFailure());
}

} // namespace

QString SaveRegEntries(const std::function<void()>& writes) {
    Registry::Batch batch(Registry::Batch::Writing::Aside);
    writes();
    return batch.close() ? QString() : writeFailure();
}

QString WaitForSettingsWrites() {
    return Registry::waitForWrites(platform::RegistryWriter::endingLimitMs) ? QString() : writeFailure();
}

QString UnreadableSettings() {
    const QString why = Registry::unreadable(programRootKey());
    if (why.isEmpty())
        return QString();
    return QStringLiteral(
               "The settings file %1 cannot be read: %2. This run starts from the default settings "
               "and leaves that file as it is; settings changed now cannot be kept.")
        .arg(QDir::toNativeSeparators(SettingsFile()), why);
}

QString SetAsideDamagedSettings() {
    const QString copy = Registry::setAsideDamaged(programRootKey());
    if (copy.isEmpty())
        return QString();
    return QStringLiteral(
               "The settings file %1 was damaged. What could be read of it is kept; settings that "
               "could not be read start again from their defaults. The damaged file was kept as %2.")
        .arg(QDir::toNativeSeparators(SettingsFile()), QDir::toNativeSeparators(copy));
}

void ReportUnsoundSettings() {
    QString message = UnreadableSettings();
    // Told on the error stream too, where a start from a terminal or the
    // session's log keeps it.
    if (!message.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    else
        message = SetAsideDamagedSettings();
    if (!message.isEmpty())
        platform::MsgBox(message, platform::vbOKOnly | platform::vbExclamation);
}

void DeleteSettings() {
    Registry::deleteKey(HKEY_CURRENT_USER, programRootKey());
}

QString GetMRURLs() {
    QStringList urls;
    QList<int> withPassword;
    for (int i = 0; i < kRecentURLs; ++i) {
        const QString stored = GetRegEntry(kURLSection, urlName(i)).trimmed();
        if (stored.isEmpty())
            break;
        urls += WithoutPassword(stored);
        if (urls.last() != stored)
            withPassword += i;
    }
    // A password an earlier release kept in the list leaves the store as
    // soon as the list is read.
    if (!withPassword.isEmpty()) {
        Registry::Batch batch;
        for (int i : withPassword)
            SaveRegEntry(kURLSection, urlName(i), urls[i]);
    }
    return urls.join(u';');
}

void UpdateMRURLs(const QString& sURL) {
    if (sURL.trimmed().isEmpty())
        return;
    // The list is shown in every address box: a typed password stays out of it.
    const QString url = WithoutPassword(sURL);
    int p = kRecentURLs - 1;
    for (int i = 0; i < kRecentURLs; ++i) {
        const QString stored = WithoutPassword(GetRegEntry(kURLSection, urlName(i)).trimmed());
        if (stored.compare(url, Qt::CaseInsensitive) == 0) {
            p = i;
            break;
        }
    }
    // One write of the store for the whole move, not waited for.
    Registry::Batch batch(Registry::Batch::Writing::Aside);
    for (int i = p; i >= 1; --i)
        SaveRegEntry(kURLSection, urlName(i),
                     WithoutPassword(GetRegEntry(kURLSection, urlName(i - 1)).trimmed()));
    SaveRegEntry(kURLSection, urlName(0), url);
}

} // namespace modMain
