/*
 * Carries out the Local Files view's commands on the files of the shown folder. FilesCommand turns
 * a command name into an action: the default command follows the kind of the row under the last
 * left release, and a drag-drop becomes an insert or a link of the first selected file. It then
 * runs that action as one stage. Files travel as a single string of full paths, each ended by a
 * NUL. Inserted markup uses addresses relative to the current document's folder. Cut and Copy only
 * record the files in the shared state; Paste carries out the operation and then follows the moved
 * files.
 */
#include "panes/LocalFilesCommands.h"

#include "controls/FileAddressNote.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/PageEncoding.h"
#include "core/Paths.h"
#include "core/TextHelpers.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/StageSteps.h"
#include "panes/FileKinds.h"
#include "panes/FileListEvents.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>

namespace {

// Separator ending each path in a file list string.
const QChar kNul(u'\0');

// Names travel untrimmed: " page.html" is another file than "page.html".
QString firstOf(QString files) {
    // The list is taken by value, so popping the first path leaves the caller's list whole.
    return modMain::PopItem(files, QString(kNul), false, true);
}

// As the program reads the document: a page in the charset it declares.
QString readDocumentText(const QString& path) {
    return modMain::DecodeDocument(path, platform::ReadRegularFile(path)).text;
}

void warnNoDocument() {
    platform::MsgBox(QStringLiteral("Please open a document first."), platform::vbExclamation);
}

} // namespace

// The multi-argument arg replaces all markers in one pass. For example, "img%1.gif" at 40 by 30
// gives SRC="img%1.gif" WIDTH=40 HEIGHT=30.
QString LocalFilesCommands::PictureTag(const QString& relative, const QSize& size) {
    // One pass: a "%1" in the address is no place for the width.
    return QStringLiteral("<IMG SRC=\"%1\" ALT=\"\" WIDTH=%2 HEIGHT=%3>")
        .arg(relative, QString::number(size.width()), QString::number(size.height()));
}

// The address is taken relative to the folder of the current document's file.
QString LocalFilesCommands::RelativeToDocument(const QString& file) const {
    return modMain::FileAddress(file, modMain::PathOnly(m_c.currentDocumentFile()));
}

QString LocalFilesCommands::fileOfRow(const QString& name) const {
    return modMain::AddSlash(m_c.folderPath()) + name;
}

QString LocalFilesCommands::selectionList() const {
    QString files;
    for (int i = 0; i < m_c.list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_c.list->topLevelItem(i);
        if (row->isSelected())
            files += fileOfRow(row->text(0)) + kNul;
    }
    return files;
}

bool LocalFilesCommands::documentOpen() const {
    // With no documentCount callback, no document counts as open.
    return m_c.documentCount && m_c.documentCount() > 0;
}

QString LocalFilesCommands::FilesCommand(const QString& commandName, bool TextOnly) {
    mainwindow::StageSteps steps(m_c.report);
    QString command = commandName;
    QString web;
    QString target;
    steps([&] { web = panes::WebDocumentExtensions(); });
    // Media is tested first, so a picture extension that also stands in the web list is inserted
    // rather than opened. A row of any other kind, or no row at all, gives an empty result.
    if (command == u"FilesDefaultCommand") {
        const QTreeWidgetItem* row = nullptr;
        steps([&] { row = m_c.list->itemAt(m_c.lastRelease()); });
        if (!row)
            return QString();
        const QString name = row->text(0);
        if (panes::IsMediaFile(name))
            command = QStringLiteral("FilesInsert");
        else if (panes::IsWebDocument(name, web))
            command = QStringLiteral("FilesOpen");
        else
            return QString();
        target = fileOfRow(name);
    } else {
        steps([&] { target = selectionList(); });
    }
    // Only the first selected file is dragged. Pictures and WAV files are inserted; anything else,
    // web document or not, gets a link.
    if (command == u"FilesDragDrop") {
        target = firstOf(target);
        command =
            panes::IsMediaFile(target) ? QStringLiteral("FilesInsert") : QStringLiteral("FilesCreateLink");
    }
    // The command is not run when steps.left() reports true after the gathering steps.
    if (steps.left())
        return QString();

    QString result;
    steps([&] {
        if (command == u"FilesOpen")
            open(target, web);
        else if (command == u"FilesInsert")
            result = insert(target, TextOnly);
        else if (command == u"FilesEdit")
            edit(target);
        else if (command == u"FilesCreateLink")
            result = createLink(target, TextOnly);
        else if (command == u"FilesCut" || command == u"FilesCopy") {
            // Cut and Copy touch no files. They only record the operation and the list for a later
            // paste.
            m_c.state->FilesClipboardOperation = command == u"FilesCut" ? modMain::foMove : modMain::foCopy;
            m_c.state->FilesClipboard = target;
        } else if (command == u"FilesPaste")
            paste();
        else if (command == u"FilesDelete" || command == u"FilesFullDelete")
            remove(target, command == u"FilesFullDelete");
        else if (command == u"FilesRefresh")
            m_c.fillList();
        else if (command == u"FilesRename")
            startRename();
        else if (command == u"FilesProperties") {
            const QString file = firstOf(target);
            if (!file.isEmpty())
                m_c.showProperties(file);
        } else
            m_c.runPlugin(command);
    });
    return result;
}

void LocalFilesCommands::open(const QString& files, const QString& web) {
    // Selected files that are not web documents are skipped.
    for (const QString& file : files.split(kNul, Qt::SkipEmptyParts))
        if (panes::IsWebDocument(file, web))
            m_c.openDocument(file);
}

// A picture gets an IMG tag with its measured size, and an unreadable picture throws error 481 out
// of the step. A WAV gets a BGSOUND tag. A web document has its decoded text inserted. In
// text-only mode the markup is returned without being inserted.
QString LocalFilesCommands::insert(const QString& files, bool TextOnly) {
    if (!documentOpen()) {
        warnNoDocument();
        return QString();
    }
    const QString file = firstOf(files);
    if (file.isEmpty())
        return QString();
    QString markup;
    if (panes::IsPicture(file)) {
        markup = PictureTag(RelativeToDocument(file), panes::PictureSize(file));
    } else if (modMain::GetFileExtension(file) == u"WAV") {
        markup = QStringLiteral("<BGSOUND SRC=\"%1\">").arg(RelativeToDocument(file));
    } else if (panes::IsWebDocument(file, panes::WebDocumentExtensions())) {
        if (!TextOnly)
            m_c.insertText(readDocumentText(file), QString(), true);
        // Returns empty even when the document's text was inserted; only tags are returned.
        return QString();
    } else {
        return QString();
    }
    if (!TextOnly) {
        m_c.insertText(markup, QString(), true);
        FileAddressNote::Tell({RelativeToDocument(file)}, m_c.currentDocumentFile());
    }
    return markup;
}

QString LocalFilesCommands::createLink(const QString& files, bool TextOnly) {
    const QString file = firstOf(files);
    if (file.isEmpty())
        return QString();
    // Without a document there is no folder to make the path relative to, and nowhere to put the link.
    if (!documentOpen()) {
        // In text-only mode, as used for a drag, the missing document is not reported.
        if (!TextOnly)
            warnNoDocument();
        return QString();
    }
    const QString start = QStringLiteral("<A HREF=\"%1\">").arg(RelativeToDocument(file));
    if (TextOnly)
        return start + QStringLiteral("</A>");
    // The start and end tags are passed separately to insertText, and only the start tag is
    // returned.
    m_c.insertText(start, QStringLiteral("</A>"), false);
    FileAddressNote::Tell({RelativeToDocument(file)}, m_c.currentDocumentFile());
    return start;
}

void LocalFilesCommands::edit(const QString& files) {
    // Each file is first given to the shell to open; when that fails, it goes to the text editor.
    for (const QString& file : files.split(kNul, Qt::SkipEmptyParts))
        if (!m_c.shellOpen(file))
            m_c.textEditor(file);
}

void LocalFilesCommands::paste() {
    MainWindowState& s = *m_c.state;
    // The clipboard list is kept after a copy, so the same files can be pasted again into another
    // folder.
    if (!s.FilesClipboard.isEmpty())
        modMain::ShellFileOperation(s.FilesClipboardOperation, s.FilesClipboard, m_c.folderPath(), false,
                                    false);
    // Moved files are no longer where the clipboard says; copied ones can be
    // pasted again elsewhere, and so can those a failed move left in place.
    if (s.FilesClipboardOperation == modMain::foMove)
        s.FilesClipboard = followMoves(s.FilesClipboard);
    m_c.fillList();
}

// Every file that went takes its open document along; one the user kept
// where it was (a question answered No, a move that failed) leaves its
// document alone. The files still in their place come back.
QString LocalFilesCommands::followMoves(const QString& files) {
    // For example, with C:/a/x.html moved into C:/b: if C:/a/x.html still exists it stays in the
    // list; otherwise, if C:/b/x.html exists, fileMoved(C:/a/x.html, C:/b/x.html) is called.
    const QDir folder(m_c.folderPath());
    QString left;
    for (const QString& file : files.split(kNul, Qt::SkipEmptyParts)) {
        const QString moved = folder.filePath(QFileInfo(file).fileName());
        if (modMain::NameTaken(file))
            left += file + kNul;
        else if (m_c.fileMoved && modMain::NameTaken(moved))
            m_c.fileMoved(file, moved);
    }
    return left;
}

void LocalFilesCommands::remove(const QString& files, bool forGood) {
    // forGood is true only for FilesFullDelete. The list is refilled even when nothing was
    // selected.
    if (!files.isEmpty())
        modMain::ShellFileOperation(modMain::foDelete, files, QString(), forGood, false);
    m_c.fillList();
}

void LocalFilesCommands::startRename() {
    FileListEvents::StartRename(*m_c.list);
}
