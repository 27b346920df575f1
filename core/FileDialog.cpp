#include "core/FileDialog.h"

#include "core/Dialogs.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>

namespace modMain {

namespace {

DocumentFolderSource& documentFolder() {
    static DocumentFolderSource source;
    return source;
}

thread_local ExistingFileQuestion* innermostQuestion = nullptr;

// The folder chosen last in a file or folder dialog, this run.
QString& lastFolder() {
    static QString folder;
    return folder;
}

// Where the dialog's looks (view, columns, side bar, folders visited) are
// kept between runs.
const QString kStateSection = QStringLiteral("File Dialog");
const QString kStateName = QStringLiteral("State");

// Qt's file dialog writes Qt's own settings file as each one closes,
// waiting for the disk twice on the window's thread. Pointed below a path
// that can never be a folder, that write fails at once without touching the
// disk; the dialog's looks are kept in the program's settings instead, whose
// writes do not hold the window. Nothing else of Qt's that the programs use
// keeps its settings there.
void keepQtSettingsOffTheDisk() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}
Q_COREAPP_STARTUP_FUNCTION(keepQtSettingsOffTheDisk)

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isAbsolute() && QFileInfo(path).isDir();
}

// The folder a name given to a dialog stands for: itself, or the folder of
// a file's whole path.
QString folderOf(const QString& near) {
    if (near.trimmed().isEmpty() || !QFileInfo(near).isAbsolute())
        return QString();
    return QFileInfo(near).isDir() ? near : QFileInfo(near).absolutePath();
}

} // namespace

void SetDocumentFolderSource(DocumentFolderSource source) {
    documentFolder() = std::move(source);
}

QString FileDialogStartFolder(const QString& near) {
    if (const QString given = folderOf(near); isFolder(given))
        return given;
    if (documentFolder()) {
        if (const QString folder = folderOf(documentFolder()()); isFolder(folder))
            return folder;
    }
    if (isFolder(lastFolder()))
        return lastFolder();
    const QString startup =
        StartupFolderSetting([](const QString& section, const QString& name, const QString& fallback) {
            return GetRegEntry(section, name, fallback);
        });
    return startup.isEmpty() ? QDir::homePath() : startup;
}

FileDialog::FileDialog(QWidget* owner, const QString& title, const QString& near)
    : QFileDialog(owner, title) {
    setOption(QFileDialog::DontUseNativeDialog);
    // Before the start folder is set: the state names the folder last shown.
    restoreState(QByteArray::fromBase64(GetRegEntry(kStateSection, kStateName).toLatin1()));
    setDirectory(FileDialogStartFolder(near));
}

FileDialog::~FileDialog() {
    // Losing the looks is no loss of work: a write that fails stays silent.
    SaveRegEntries(
        [this] { SaveRegEntry(kStateSection, kStateName, QString::fromLatin1(saveState().toBase64())); });
}

QStringList FileDialog::Run() {
    if (platform::ui().execDialog(*this) != QDialog::Accepted)
        return {};
    const QStringList chosen = ChosenFiles();
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        lastFolder() = fileMode() == Directory ? chosen.first() : QFileInfo(chosen.first()).absolutePath();
    return chosen;
}

bool FileDialog::takesOneFile() const {
    return fileMode() == AnyFile || fileMode() == ExistingFile;
}

QLineEdit* FileDialog::nameEdit() const {
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QStringList FileDialog::ChosenFiles() const {
    const QLineEdit* edit = nameEdit();
    if (!takesOneFile() || !edit || edit->text().isEmpty())
        return selectedFiles();
    const QDir folder = directory();
    QString name = edit->text();
    // "~" is the home folder, unless a file of that very name is meant.
    if ((name == u"~" || name.startsWith(QStringLiteral("~/"))) && !QFileInfo::exists(folder.filePath(name)))
        name = QDir::homePath() + name.mid(1);
    QString path = folder.absoluteFilePath(name);
    const QFileInfo info(path);
    if (!defaultSuffix().isEmpty() && !info.isDir() && !info.fileName().contains(u'.'))
        path += u'.' + defaultSuffix();
    return {path};
}

void FileDialog::accept() {
    const QLineEdit* edit = nameEdit();
    if (!takesOneFile() || !edit || edit->text().isEmpty()) {
        QFileDialog::accept();
        return;
    }
    const QString path = ChosenFiles().constFirst();
    const QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        nameEdit()->clear();
        return;
    }
    const QString title = windowTitle();
    if (fileMode() == ExistingFile && !info.exists()) {
        platform::MsgBox(
            path + QStringLiteral("\nFile not found.\nPlease verify the correct file name was given."),
            platform::vbExclamation, title);
        return;
    }
    if (acceptMode() == AcceptSave && info.exists() && !testOption(DontConfirmOverwrite)) {
        const std::optional<bool> asked = ExistingFileQuestion::Ask(path);
        const bool replace =
            asked ? *asked
                  : platform::MsgBox(path + QStringLiteral(" already exists.\nDo you want to replace it?"),
                                     platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2,
                                     title) == platform::vbYes;
        if (!replace)
            return;
    }
    QDialog::accept();
}

ExistingFileQuestion::ExistingFileQuestion(Question question)
    : m_question(std::move(question)), m_outer(innermostQuestion) {
    innermostQuestion = this;
}

ExistingFileQuestion::~ExistingFileQuestion() {
    innermostQuestion = m_outer;
}

std::optional<bool> ExistingFileQuestion::Ask(const QString& path) {
    return innermostQuestion ? innermostQuestion->m_question(path) : std::nullopt;
}

} // namespace modMain
