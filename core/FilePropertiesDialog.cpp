/*
 * Builds a dialog of a file's properties from one QFileInfo. Each row pairs a caption with a
 * selectable label whose object name is that caption, so valueOf can find a value again by its
 * caption. The only button is Close, which rejects the dialog.
 */
#include "core/FilePropertiesDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

namespace {

// Renders the nine permission bits in owner, group, other order;
// ReadOwner|WriteOwner|ReadGroup|ReadOther gives "rw-r--r--".
QString permissionsText(QFileDevice::Permissions p) {
    QString text;
    const std::pair<QFileDevice::Permission, char> bits[] = {
        {QFileDevice::ReadOwner, 'r'}, {QFileDevice::WriteOwner, 'w'}, {QFileDevice::ExeOwner, 'x'},
        {QFileDevice::ReadGroup, 'r'}, {QFileDevice::WriteGroup, 'w'}, {QFileDevice::ExeGroup, 'x'},
        {QFileDevice::ReadOther, 'r'}, {QFileDevice::WriteOther, 'w'}, {QFileDevice::ExeOther, 'x'}};
    for (const auto& [bit, letter] : bits)
        text += (p & bit) ? QChar(QLatin1Char(letter)) : QChar(u'-');
    return text;
}

QString dateText(const QDateTime& time) {
    // An invalid time, such as a birth time the file system does not keep, shows as an empty value
    // rather than a date.
    return time.isValid() ? QLocale().toString(time.toLocalTime(), QLocale::LongFormat) : QString();
}

} // namespace

FilePropertiesDialog::FilePropertiesDialog(const QString& file, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FilePropertiesDialog"));
    const QFileInfo info(file);
    setWindowTitle(info.fileName() + QStringLiteral(" Properties"));
    auto* form = new QFormLayout;
    const QLocale locale;
    const QString type =
        info.isDir() ? QStringLiteral("Folder") : QMimeDatabase().mimeTypeForFile(info).comment();
    // A folder shows no size; a file shows the locale's rounded size and then the exact count,
    // e.g. "1.50 KiB (1,536 bytes)" in an English locale.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Name:"), info.fileName()},
        {QStringLiteral("Location:"), QDir::toNativeSeparators(info.absolutePath())},
        {QStringLiteral("Type:"), type},
        {QStringLiteral("Size:"), info.isDir()
                                      ? QString()
                                      : locale.formattedDataSize(info.size()) + QStringLiteral(" (") +
                                            locale.toString(info.size()) + QStringLiteral(" bytes)")},
        {QStringLiteral("Created:"), dateText(info.birthTime())},
        {QStringLiteral("Modified:"), dateText(info.lastModified())},
        {QStringLiteral("Accessed:"), dateText(info.lastRead())},
        {QStringLiteral("Owner:"), info.owner()},
        {QStringLiteral("Permissions:"), permissionsText(info.permissions())},
    };
    for (const auto& [caption, value] : rows) {
        auto* label = new QLabel(value);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The caption doubles as the object name valueOf looks up, so captions must stay unique.
        label->setObjectName(caption);
        form->addRow(caption, label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString FilePropertiesDialog::valueOf(const QString& caption) const {
    const auto* label = findChild<QLabel*>(caption);
    // No row with that caption gives a null label and so an empty text.
    return label ? label->text() : QString();
}
