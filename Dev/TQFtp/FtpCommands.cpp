/*
 * Runs the FTP client's commands by name against the frmFTP window and the remote session.
 * ExecuteCommand refuses to start a command while w.Busy or a session wait is under way. Otherwise
 * it marks the window busy, dispatches through run, and then has the window recompute its command
 * states, unless the command answered false or a step was left. Local file work goes through
 * modMain::ShellFileOperation and refreshes the local lists. Remote work goes through w.IC:
 * request logs each server request, and the remote lists are refreshed through the session. The
 * local clipboard lives in the local file list's "Tag" property as a marker character followed by
 * NUL-terminated paths.
 */
#include "Dev/TQFtp/FtpCommands.h"

#include "Dev/TQFtp/Hourglass.h"
#include "Dev/TQFtp/LocalLists.h"
#include "Dev/TQFtp/MessageLog.h"
#include "Dev/TQFtp/RemoteSession.h"
#include "Dev/TQFtp/frmFTP.h"
#include "controls/Coolbar.h"
#include "core/FileHelpers.h"
#include "core/FileIdentity.h"
#include "core/FileNames.h"
#include "core/Paths.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "core/WorkInFlight.h"
#include "platform/FileErrors.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "projects/shared/clsInternetConnection.h"
#include "projects/shared/frmInput.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

using namespace ftp;
using modMain::StepRunner;

namespace {

// Matches every file; each local file refresh is given it.
const QString kFilePatterns = QStringLiteral("*.*;");

void warn(const QString& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation);
}

// The names of the list's selected rows, first to last.
QStringList selectedNames(const QTreeWidget* list) {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            names << list->topLevelItem(i)->text(0);
    return names;
}

QString firstSelectedName(const QTreeWidget* list) {
    const int row = modMain::ListViewFirstSelected(list);
    // ListViewFirstSelected counts rows from 1 and gives 0 when no row is selected; the empty name
    // then stands for no selection.
    return row > 0 ? list->topLevelItem(row - 1)->text(0) : QString();
}

// A name for a copy of `name` beside it in `folder` that nothing holds yet:
// "page (copy).html", then "page (copy 2).html" and so on.
QString freeCopyName(const QString& folder, const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    // dot > 0, so a leading dot belongs to the name: ".profile" becomes ".profile (copy)".
    const bool hasExtension = dot > 0;
    const QString base = hasExtension ? name.left(dot) : name;
    const QString extension = hasExtension ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString mark = n == 1 ? QStringLiteral(" (copy)") : QStringLiteral(" (copy %1)").arg(n);
        const QString candidate = base + mark + extension;
        const QFileInfo target(QDir(folder).filePath(candidate));
        // isSymLink catches a dangling link, which exists() reports as absent, so no link is taken
        // for a free name.
        if (!target.exists() && !target.isSymLink())
            return candidate;
    }
}

} // namespace

FtpCommands::FtpCommands(frmFTP& window, RemoteSession& session) : w(window), m_session(session) {
    // The default prompt is an input dialog whose answer counts only when its changes were saved;
    // otherwise the answer is empty. Ask can be replaced as a whole.
    Ask = [this](const QString& caption, const QString& text) {
        const frmInput::Answer answer = frmInput::Ask(&w, {caption, text});
        return answer.ChangesSaved ? answer.text : QString();
    };
}

// These go to TransferCommand, which is set from outside; while it is unset they do nothing.
const QStringList& FtpCommands::TransferCommands() {
    static const QStringList commands = {
        QStringLiteral("Put File(s)"),
        QStringLiteral("Get File(s)"),
        QStringLiteral("View"),
        QStringLiteral("View in File Viewer"),
        QStringLiteral("View Externally"),
        QStringLiteral("Execute"),
        QStringLiteral("Settings"),
    };
    return commands;
}

void FtpCommands::ExecuteCommand(const QString& command) {
    // While a command works with the server only its ways out are taken,
    // at once: the connection's toggle ends its wait and the session, Exit
    // its wait and the program. Any other command waits for it.
    if (w.Busy || m_session.Waits()) {
        const bool toggle = command == u"Connect" || command == u"Disconnect";
        // A toggle cancels only while a session wait runs or a site is connected; otherwise it is
        // dropped like any other command.
        if (toggle && (m_session.Waits() || (w.IC && w.IC->ConnectedToSite())))
            m_session.DisconnectWhileWorking();
        else if (command == u"Exit")
            w.close();
        return;
    }
    w.Busy = true;
    // Busy is false again before the window closes.
    if (command == u"Exit") {
        w.Busy = false;
        w.close();
        return;
    }
    // The window, closed meanwhile, waits for the command to return.
    const WorkInFlight work([this] { m_session.StopWaiting(); });
    m_left = false;
    StepRunner steps;
    bool recompute = true;
    // run answers false when the command changed nothing, for example after a cancelled prompt. If
    // run throws, recompute stays true.
    steps([&] { recompute = run(command); });
    // Either m_left, set by a step left midway, or a left runner skips UpdateCommandStates.
    if (recompute && !m_left && !steps.left())
        w.UpdateCommandStates();
    w.Busy = false;
}

// Unknown names fall through and count as done, so the states are still recomputed.
bool FtpCommands::run(const QString& c) {
    if (TransferCommands().contains(c)) {
        if (TransferCommand)
            TransferCommand(c);
    } else if (c == u"About Tamvex FTP Client") {
        w.ShowAbout();
    } else if (c == u"Auto File Transfer Mode" || c == u"ASCII File Transfer Mode" ||
               c == u"Binary File Transfer Mode") {
        chooseMode(c);
    } else if (c == u"Change Directory") {
        return changeDirectory();
    } else if (c == u"Connect" || c == u"Disconnect") {
        m_session.ToggleConnection();
    } else if (c == u"Cut" || c == u"Copy") {
        cutOrCopy(c);
    } else if (c == u"Delete") {
        return deleteFiles();
    } else if (c == u"Detail View" || c == u"List View") {
        setView(c == u"List View");
    } else if (c == u"File AutoView") {
        w.FileAutoView = !w.FileAutoView;
    } else if (c == u"Help Topics") {
        w.ShowHelp();
    } else if (c == u"Make Directory") {
        makeDirectory();
    } else if (c == u"Move Up One Directory Level") {
        moveUp();
    } else if (c == u"Paste") {
        paste();
    } else if (c == u"Refresh") {
        refresh();
    } else if (c == u"Remove Directory") {
        return removeDirectory();
    } else if (c == u"Rename") {
        rename();
    }
    return true;
}

void FtpCommands::chooseMode(const QString& command) {
    for (const char* key :
         {"ASCII File Transfer Mode", "Auto File Transfer Mode", "Binary File Transfer Mode"})
        if (clsCoolbarItem* button = w.coolbar->Item(QLatin1String(key)))
            button->IsToggled = command == QLatin1String(key);
    w.coolbar->Refresh();
}

void FtpCommands::setView(bool listView) {
    // Applies only to the file list of the active side.
    modMain::SetListView(w.LocalSideActive ? w.lvwLocalFiles : w.lvwRemoteFiles, listView);
}

QString FtpCommands::ask(const QString& caption, const QString& text) const {
    const QString answer = Ask ? Ask(caption, text) : QString();
    // An answer of blanks only counts as none; any other answer comes back untrimmed.
    return answer.trimmed().isEmpty() ? QString() : answer;
}

bool FtpCommands::request(const QString& line, const std::function<bool()>& send, const QString& subject,
                          const QString& done, bool failureIsError) {
    w.AddMessage(QStringLiteral("COMMAND - ") + line, kCommandColor);
    const bool ok = send();
    // A wait the user ended returns false and logs no result line; this stops the loop in
    // deleteFiles.
    if (m_session.WaitEnded()) {
        w.AddMessage(QStringLiteral("STATUS - User aborted ") + line, kStatusColor);
        return false;
    }
    // The server's last response is logged in the error colour, whatever the outcome.
    const QString response = w.IC->GetLastResponseInfo(false);
    if (!response.isEmpty())
        w.AddMessage(response, kErrorColor);
    if (ok)
        w.AddMessage(QStringLiteral("STATUS - ") + subject + QStringLiteral(" was successfully ") + done,
                     kStatusColor);
    else if (failureIsError)
        w.AddMessage(QStringLiteral("ERROR - ") + subject + QStringLiteral(" was not successfully ") + done,
                     kErrorColor);
    else
        w.AddMessage(QStringLiteral("STATUS - ") + subject + QStringLiteral(" was not successfully ") + done,
                     kStatusColor);
    // Also true after a refused request; only an abort returns false.
    return true;
}

void FtpCommands::refreshLocalFiles() {
    w.RefreshLocalFiles(modMain::AddSlash(w.LocalFolder()), kFilePatterns);
}

// The folder proposed is the server's own path, taken as it stands when it
// comes back unchanged; a path the user typed is read as typed paths are.
bool FtpCommands::changeDirectory() {
    QString proposed = modMain::TrimNull(w.IC->GetCurrentDirectory());
    if (w.lvwRemoteFolders->topLevelItemCount() > 0 && modMain::ListViewFirstSelected(w.lvwRemoteFolders) > 0)
        proposed = m_session.RemoteChildPath(firstSelectedName(w.lvwRemoteFolders));
    // Ask is called directly, so an answer that matches the proposal is used untrimmed.
    const QString typed = Ask ? Ask(QStringLiteral("Change Directory"), proposed) : QString();
    // Example: the proposal "/pub/docs" returned as it is goes to ChangeToFolder unchanged. Any
    // other text is passed through TrimBlanks and goes to SetCurrentDirectory.
    const bool asProposed = !typed.isEmpty() && typed == proposed;
    const QString answer = asProposed ? typed : modMain::TrimBlanks(typed);
    // A cancelled or blank answer returns false, so no states are recomputed.
    if (answer.isEmpty())
        return false;
    w.AddMessage(QStringLiteral("COMMAND - CD ") + answer, kCommandColor);
    Hourglass wait;
    if (asProposed ? w.IC->ChangeToFolder(answer) : w.IC->SetCurrentDirectory(answer, false))
        m_session.RefreshRemoteFiles();
    else if (!m_session.WaitEnded())
        w.AddMessage(QStringLiteral("ERROR - Unable to CHDIR ") + answer + u'.', kErrorColor);
    return true;
}

// The clipboard holds local files only; on the remote side it stays.
void FtpCommands::cutOrCopy(const QString& command) {
    if (!w.LocalSideActive)
        return;
    // Marker "1" marks a cut and "2" a copy. Example: copying two files from /docs stores
    // "2/docs/a.txt" NUL "/docs/b.txt" NUL. With no selection the text is only the marker, which
    // CommandStatesOf treats as nothing to paste.
    QString clipboard = command == u"Cut" ? QStringLiteral("1") : QStringLiteral("2");
    clipboard += selectedLocalFiles();
    w.lvwLocalFiles->setProperty("Tag", clipboard);
}

QString FtpCommands::selectedLocalFiles() const {
    const QString folder = modMain::AddSlash(w.LocalFolder());
    QString list;
    for (const QString& name : selectedNames(w.lvwLocalFiles))
        list += folder + name + QChar(u'\0');
    return list;
}

// A paste never replaces a file with itself: a copy into the folder it came
// from gets a name of its own, a move there leaves it where it is.
void FtpCommands::paste() {
    if (!w.LocalSideActive)
        return;
    const QString clipboard = w.lvwLocalFiles->property("Tag").toString();
    // Any text not starting with "1", an empty one included, is treated as a copy.
    const bool move = clipboard.startsWith(u'1');
    const QString folder = modMain::AddSlash(w.LocalFolder());
    Hourglass wait;
    QString elsewhere;
    for (const QString& source : clipboard.mid(1).split(QChar(u'\0'), Qt::SkipEmptyParts)) {
        const QFileInfo file(source);
        // Only a copy into its own source folder is renamed file by file. Every other source,
        // including a move into the same folder, goes into one batch operation.
        if (!move && modMain::SameFile(file.absolutePath(), QFileInfo(folder).absoluteFilePath()))
            modMain::ShellFileOperation(modMain::foCopy, source,
                                        folder + freeCopyName(folder, file.fileName()), false, false);
        else
            elsewhere += source + QChar(u'\0');
    }
    if (!elsewhere.isEmpty())
        modMain::ShellFileOperation(move ? modMain::foMove : modMain::foCopy, elsewhere, folder, false,
                                    false);
    refreshLocalFiles();
    // After a copy the clipboard stays for further pastes; after a move it keeps only what was not
    // moved.
    if (move)
        w.lvwLocalFiles->setProperty("Tag", filesStillThere(clipboard));
}

// Moved files are no longer where a cut says; those a failed move left in
// place stay on it, to be pasted elsewhere.
QString FtpCommands::filesStillThere(const QString& cut) {
    QString left;
    for (const QString& source : cut.mid(1).split(QChar(u'\0'), Qt::SkipEmptyParts))
        if (modMain::NameTaken(source))
            left += source + QChar(u'\0');
    // Example: the cut "1/a" NUL "/b" NUL, with /a moved and /b still in place, gives "1/b" NUL.
    // When nothing is left, the clipboard is emptied.
    return left.isEmpty() ? QString() : cut.left(1) + left;
}

bool FtpCommands::deleteFiles() {
    if (w.LocalSideActive) {
        deleteLocal();
        return true;
    }
    // When not connected nothing is done, but the states are still recomputed.
    if (!w.IC->ConnectedToSite())
        return true;
    if (platform::MsgBox(QStringLiteral("Do you wish to delete the selected remote files?"),
                         platform::vbYesNo | platform::vbCritical) == platform::vbNo)
        return false;
    Hourglass wait;
    for (const QString& name : selectedNames(w.lvwRemoteFiles))
        if (!request(
                QStringLiteral("DELE ") + name, [&] { return w.IC->DeleteFile(name); }, name,
                QStringLiteral("deleted"), false))
            break;
    wait.Restore();
    m_session.RefreshRemoteFiles();
    return true;
}

// To the trash; the file operation asks first, and asks again before
// deleting for good where no trash can take the files.
void FtpCommands::deleteLocal() {
    const QString files = selectedLocalFiles();
    Hourglass wait;
    if (!files.isEmpty())
        modMain::ShellFileOperation(modMain::foDelete, files, QString(), false, false);
    refreshLocalFiles();
}

void FtpCommands::makeDirectory() {
    const QString answer = ask(QStringLiteral("Directory Name"));
    if (answer.isEmpty())
        return;
    if (w.LocalSideActive) {
        // Checked before anything is created; a refused name leaves everything as it was.
        if (acceptableLocalName(answer))
            makeLocalDirectory(answer);
    } else if (w.IC->ConnectedToSite()) {
        makeRemoteDirectory(answer);
    }
}

// A local name that would lead out of the current folder is refused.
bool FtpCommands::acceptableLocalName(const QString& name) const {
    if (modMain::AcceptableFileName(name))
        return true;
    warn(QStringLiteral("Please enter a name without \"/\" or \"\\\", other than \".\" or \"..\"."));
    return false;
}

void FtpCommands::makeLocalDirectory(const QString& name) {
    const QString folder = modMain::AddSlash(w.LocalFolder());
    StepRunner steps;
    steps([&] {
        // A failed mkdir is thrown inside the runner as a VbError numbered 75, carrying the full
        // path.
        if (!QDir().mkdir(folder + name))
            throw platform::VbError(75, platform::errorDescription(75), folder + name);
    });
    // When the runner was left, m_left tells ExecuteCommand not to recompute the states, and the
    // folder lists are not refreshed.
    if (steps.left()) {
        m_left = true;
        return;
    }
    w.RefreshLocalFolders(folder, name);
}

void FtpCommands::makeRemoteDirectory(const QString& name) {
    w.lvwRemoteFolders->setFocus();
    Hourglass wait;
    // A refused MKDIR is logged as an error.
    request(
        QStringLiteral("MKDIR ") + name, [&] { return w.IC->CreateDirectory(name); }, name,
        QStringLiteral("created"), true);
    wait.Restore();
    m_session.RefreshRemoteFiles();
}

void FtpCommands::moveUp() {
    if (w.LocalSideActive) {
        const QString parent = modMain::ParentFolder(modMain::AddSlash(w.LocalFolder()));
        // Empty at the top of the volume, and then nothing happens.
        if (parent.isEmpty())
            return;
        w.RefreshLocalFolders(parent, QString());
        w.RefreshLocalFiles(parent, kFilePatterns);
        return;
    }
    if (w.lvwRemoteFolders->topLevelItemCount() == 0)
        return;
    w.lvwRemoteFolders->clearSelection();
    // The first row of the remote folder list becomes the only selected and current row, and is
    // then opened.
    w.lvwRemoteFolders->setCurrentItem(w.lvwRemoteFolders->topLevelItem(0));
    // The Busy mark that ExecuteCommand set is lifted for this call only, and set again after it.
    w.Busy = false;
    m_session.OpenSelectedRemoteFolder();
    w.Busy = true;
}

void FtpCommands::refresh() {
    if (!w.LocalSideActive) {
        m_session.RefreshRemoteFiles();
        return;
    }
    const QString folder = modMain::AddSlash(w.LocalFolder());
    w.RefreshLocalFolders(folder, QString());
    w.RefreshLocalFiles(folder, kFilePatterns);
}

bool FtpCommands::removeDirectory() {
    const QString pointer = QStringLiteral(
        "Cannot remove the selected directory.  It is a pointer to a higher level in the file system.");
    if (w.LocalSideActive) {
        // No folder row is selected, so there is nothing to remove.
        if (modMain::ListViewFirstSelected(w.lvwLocalFolders) == 0)
            return true;
        if (firstSelectedName(w.lvwLocalFolders) == u"..")
            warn(pointer);
        else
            removeLocalDirectory();
        return true;
    }
    w.lvwRemoteFolders->setFocus();
    if (modMain::ListViewFirstSelected(w.lvwRemoteFolders) == 0)
        return true;
    const QString name = firstSelectedName(w.lvwRemoteFolders);
    if (name == u"..") {
        warn(pointer);
        // On the remote side the ".." warning returns false, so the states are not recomputed; the
        // local side returns true.
        return false;
    }
    if (platform::MsgBox(QStringLiteral("Do you wish to remove the directory ") + name + u'?',
                         platform::vbYesNo | platform::vbExclamation) != platform::vbYes)
        return true;
    Hourglass wait;
    // The full remote path is both sent and named in the log.
    const QString path = m_session.RemoteChildPath(name);
    request(
        QStringLiteral("RMDIR ") + path, [&] { return w.IC->RemoveDirectory(path); }, path,
        QStringLiteral("removed"), true);
    wait.Restore();
    m_session.RefreshRemoteFiles();
    return true;
}

void FtpCommands::removeLocalDirectory() {
    const QString folder = modMain::AddSlash(w.LocalFolder());
    const QString name = firstSelectedName(w.lvwLocalFolders);
    Hourglass wait;
    modMain::ShellFileOperation(modMain::foDelete, folder + name, QString(), false, false);
    w.RefreshLocalFolders(folder, name);
}

void FtpCommands::rename() {
    QTreeWidget* list = w.LocalSideActive ? w.lvwLocalFiles : w.lvwRemoteFiles;
    // A negative result means several rows are selected and 0 means none, as the two warnings
    // below state.
    const int single = modMain::GetSingleSelection(list);
    if (single < 0) {
        warn(QStringLiteral("Please select a single file to rename."));
        return;
    }
    if (single == 0) {
        warn(QStringLiteral("Please select a file to rename."));
        return;
    }
    if (w.LocalSideActive)
        renameLocal();
    else
        renameRemote();
}

void FtpCommands::renameLocal() {
    const QString folder = modMain::AddSlash(w.LocalFolder());
    const QString old = folder + firstSelectedName(w.lvwLocalFiles);
    // Proposes the bare file name; a blank, unchanged or unacceptable answer renames nothing.
    const QString answer = ask(QStringLiteral("Rename File"), modMain::FileOnly(old));
    if (answer.isEmpty() || answer == modMain::FileOnly(old) || !acceptableLocalName(answer))
        return;
    Hourglass wait;
    modMain::ShellFileOperation(modMain::foRename, old, folder + answer, false, false);
    refreshLocalFiles();
}

// A server replaces what stands at the new name without a word: a file the
// listing shows there goes only when the user says so, a folder never.
bool FtpCommands::remoteNameFree(const QString& old, const QString& answer) const {
    if (answer == old)
        return true;
    // Names must match exactly, letter case included.
    const auto listed = [&](const QTreeWidget* list) {
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(0) == answer)
                return true;
        return false;
    };
    if (listed(w.lvwRemoteFolders)) {
        warn(QStringLiteral("'%1' is a folder on the server. A file cannot replace a folder: nothing was "
                            "renamed.")
                 .arg(answer));
        return false;
    }
    // The rename goes on when no listed file has that name, or when the user answers Yes.
    return !listed(w.lvwRemoteFiles) ||
           platform::MsgBox(QStringLiteral("The file '%1' already exists on the server.\r\n\r\nDo you want "
                                           "to replace it?")
                                .arg(answer),
                            platform::vbYesNo | platform::vbQuestion) == platform::vbYes;
}

// Remote names are the server's own: never split at a separator.
void FtpCommands::renameRemote() {
    const QString old = firstSelectedName(w.lvwRemoteFiles);
    // The new name as typed; the name unchanged is no rename.
    const QString answer = ask(QStringLiteral("Rename File"), old);
    if (answer.isEmpty() || answer == old || !remoteNameFree(old, answer))
        return;
    Hourglass wait;
    request(
        QStringLiteral("RENAME ") + old + u' ' + answer, [&] { return w.IC->RenameFile(old, answer); }, old,
        QStringLiteral("renamed"), true);
    wait.Restore();
    m_session.RefreshRemoteFiles();
}
