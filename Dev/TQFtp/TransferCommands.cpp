#include "Dev/TQFtp/TransferCommands.h"

#include "Dev/TQFtp/FileViewer.h"
#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/RemoteSession.h"
#include "Dev/TQFtp/frmFTP.h"
#include "Dev/TQFtp/frmSettings.h"
#include "Dev/TQFtp/frmXFer.h"
#include "controls/Coolbar.h"
#include "core/Paths.h"
#include "core/TextHelpers.h"
#include "core/WorkInFlight.h"
#include "platform/UiSeam.h"
#include "platform/WindowedProgram.h"
#include "projects/shared/clsInternetConnection.h"

#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTreeWidget>
#include <QUrl>

namespace {

const QString kOpenFailed = QStringLiteral(
    "An error occurred while trying to open the selected file.  Please make sure that it is an application.");

void warn(const QString& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation);
}

bool isToggled(const Coolbar* bar, const char* key) {
    const clsCoolbarItem* button = bar ? bar->Item(QLatin1String(key)) : nullptr;
    return button && button->IsToggled;
}

// The value of a key in a section of a desktop file (an entry, a list of
// defaults); null where the file, the section or the key is not there.
QString valueIn(const QString& path, QStringView section, const QString& key) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    bool inSection = false;
    const QString start = key + u'=';
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inSection = line == section;
        else if (inSection && line.startsWith(start))
            return line.mid(start.size());
    }
    return {};
}

// The Exec line of a desktop entry up to its first field code.
QStringList execOf(const QString& desktopFile) {
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile.trimmed());
    QStringList command;
    for (const QString& word :
         QProcess::splitCommand(valueIn(path, u"[Desktop Entry]", QStringLiteral("Exec")))) {
        if (word.startsWith(u'%'))
            break;
        command << word;
    }
    return command;
}

// The desktop entries a list of default programs names for the type, in
// its order.
QStringList defaultsIn(const QString& list, const QString& type) {
    return valueIn(list, u"[Default Applications]", type).split(u';', Qt::SkipEmptyParts);
}

// The desktop's default programs for the type, from its lists of defaults as
// the desktop's own opener reads them: the user's choices first, then the
// system's, the desktop's own list (KDE's, GNOME's) before the common one in
// each folder. Read here rather than asking a helper script, so that nothing
// outside this program can hold its window.
QStringList defaultsFor(const QString& type) {
    QStringList names;
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").section(u':', 0, 0).toLower();
    for (const QString& list : {QStringLiteral("mimeapps.list"), QStringLiteral("defaults.list")}) {
        if (!desktop.isEmpty())
            names << desktop + u'-' + list;
        names << list;
    }
    QStringList entries;
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::ApplicationsLocation})
        for (const QString& folder : QStandardPaths::standardLocations(location))
            for (const QString& name : names)
                entries << defaultsIn(folder + u'/' + name, type);
    return entries;
}

} // namespace

namespace ftp {

QStringList DesktopTextEditor() {
    for (const QString& entry : defaultsFor(QStringLiteral("text/plain"))) {
        const QStringList command = execOf(entry);
        if (!command.isEmpty())
            return command;
    }
    return {};
}

} // namespace ftp

TransferCommands::TransferCommands(frmFTP& window) : w(window) {
    OpenDocument = [](const QString& path) {
        return platform::OpenWithTheDesktop(QUrl::fromLocalFile(path));
    };
    StartProgram = [](const QString& program, const QStringList& arguments) {
        return platform::StartWindowedProgram(program, arguments);
    };
    TextEditor = [] { return ftp::DesktopTextEditor(); };
    ShowTransferWindow = [](frmXFer& window) { platform::ui().execDialog(window); };
}

QString TransferCommands::TransferModeText() const {
    if (isToggled(w.coolbar, "Auto File Transfer Mode"))
        return QStringLiteral("Auto");
    if (isToggled(w.coolbar, "ASCII File Transfer Mode"))
        return QStringLiteral("ASCII");
    return QStringLiteral("Binary");
}

QString TransferCommands::FileListOf(const QTreeWidget* list, int sizeRole) {
    QString out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        if (row->isSelected())
            out += row->text(0) + QChar(0) + row->data(0, sizeRole).toString() + QChar(0);
    }
    return out;
}

void TransferCommands::Run(const QString& command) {
    if (command == u"Settings")
        showSettings();
    else if (command == u"Put File(s)")
        upload();
    else if (command == u"Get File(s)")
        download(command);
    else if (w.LocalSideActive)
        runLocal(command);
    else
        download(command);
}

void TransferCommands::showSettings() {
    ftp::frmSettings dialog(&w);
    dialog.Form_Load();
    platform::ui().execDialog(dialog);
}

void TransferCommands::runLocal(const QString& command) {
    const bool run = command == u"Execute";
    const int selection = modMain::GetSingleSelection(w.lvwLocalFiles);
    if (selection == -1) {
        warn(run ? QStringLiteral("Please select a single application to execute.")
                 : QStringLiteral("Please select a single file to view."));
        return;
    }
    if (selection == 0) {
        warn(run ? QStringLiteral("Please select an application to execute.")
                 : QStringLiteral("Please select a file to view."));
        return;
    }
    const int first = modMain::ListViewFirstSelected(w.lvwLocalFiles);
    const QString path = w.LocalFolder() + w.lvwLocalFiles->topLevelItem(first - 1)->text(0);
    if (run)
        execute(path);
    else
        view(path, command);
}

void TransferCommands::view(const QString& path, const QString& command) {
    QString how = command;
    if (how == u"View") {
        const QString extension = modMain::GetFileExtension(path);
        how =
            ftp::IsPictureExtension(extension) || ftp::IsTextExtension(extension, ftp::ViewerFileExtensions())
                ? QStringLiteral("View in File Viewer")
                : QStringLiteral("View Externally");
    }
    if (how == u"View in File Viewer") {
        w.picFileViewer->ShowFileInViewer(path);
        w.tsTabs->setCurrentIndex(0);
    } else {
        viewExternally(path);
    }
}

// The file's own program; where the desktop has none, the text editor,
// given the path as its one file argument.
void TransferCommands::viewExternally(const QString& path) {
    if (OpenDocument(path))
        return;
    QStringList editor = TextEditor();
    if (editor.isEmpty()) {
        openFailed();
        return;
    }
    const QString program = editor.takeFirst();
    if (!StartProgram(program, editor << path))
        openFailed();
}

// The file itself is the program: no shell reads its name.
void TransferCommands::execute(const QString& path) {
    if (!StartProgram(path, {}))
        openFailed();
}

void TransferCommands::openFailed() const {
    warn(kOpenFailed);
}

int TransferCommands::runQueue(const Queue& queue) {
    frmXFer window(
        *w.IC, [this](const QString& text, QRgb colour) { w.AddMessage(text, colour); }, &w);
    window.sFrom = queue.from;
    window.sTo = queue.to;
    window.sFileList = queue.files;
    window.sMode = TransferModeText();
    window.Upload = queue.upload;
    window.ViewFile = queue.view;
    window.ExecuteFile = queue.execute;
    window.Form_Load();
    w.TransferWindow = [&window](qint64 block, qint64 total, qint64 size) {
        window.UpdateProgress(block, total, size);
    };
    {
        // Stopped (the window closed, the program told to end), the queue
        // ends with the file under way rather than going on to the next.
        const WorkInFlight queue([&window] { window.StopQueue(); });
        ShowTransferWindow(window);
    }
    w.TransferWindow = nullptr;
    return window.GoodCount;
}

void TransferCommands::upload() {
    if (!w.IC->ConnectedToSite())
        return;
    const QString list = FileListOf(w.lvwLocalFiles, modMain::kRowTagRole);
    if (!list.isEmpty())
        runQueue({w.LocalFolder(), w.cboRemotePath->currentText(), list, true, false, false});
    w.Session().RefreshRemoteFiles();
}

void TransferCommands::download(QString command) {
    if (!w.IC->ConnectedToSite())
        return;
    if (command.startsWith(QStringLiteral("View")))
        command = QStringLiteral("View Externally");
    const bool view = command == u"View Externally";
    const bool run = command == u"Execute";
    if ((view || run) && modMain::GetSingleSelection(w.lvwRemoteFiles) == -1) {
        warn(view ? QStringLiteral("Please select a single file to view.")
                  : QStringLiteral("Please select a single application to execute."));
        return;
    }
    const QString list = FileListOf(w.lvwRemoteFiles, clsInternetConnection::TagRole);
    const QString folder = w.LocalFolder();
    if (!list.isEmpty()) {
        // The private folder is made only for a copy that is viewed or run.
        const QString temp = view || run ? modMain::GetTempFolder() : QString();
        const int good =
            runQueue({w.cboRemotePath->currentText(), view || run ? temp : folder, list, false, view, run});
        if (view || run) {
            const QString name = modMain::TrimNull(list);
            const QString copy = temp + name;
            w.TempFiles += copy + QChar(0);
            if (good == 1 && frmXFer::IsSafeName(name)) {
                if (view)
                    viewExternally(copy);
                else
                    execute(copy);
            } else {
                warn(name +
                     (view ? QStringLiteral(" was not downloaded successfully and cannot be viewed.")
                           : QStringLiteral(" was not downloaded successfully and cannot be executed.")));
            }
        }
    }
    w.RefreshLocalFolders(folder, QString());
    w.RefreshLocalFiles(folder, QStringLiteral("*.*;"));
}
