/*
 * Carries out the Projects view's commands on the rows of the shared file list. ProjectCommand
 * first turns the command name and the selection into a Gathered pair: a command, possibly
 * replaced, and the NUL-separated full paths of the chosen files. It then dispatches that pair
 * step by step through StageSteps, so a failing step is reported. Command names it does not know
 * go to a plug-in by menu caption. Paths come from the projects tree's selected folder and
 * subfolder part, plus each row's text. Renaming happens in two halves: rename puts a row into
 * edit mode and remembers its old name, and the list's itemChanged signal brings the edit back
 * through renameEdited to renameFinish. renameFinish renames the file on disk, tells the open
 * documents and rewrites the project entry.
 */
#include "projects/ProjectCommands.h"

#include "controls/FileAddressNote.h"
#include "controls/IconMenu.h"
#include "core/Dialogs.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/ListViewHelpers.h"
#include "core/PageEncoding.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "mainwindow/DocumentsViewsPort.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/PluginHostPort.h"
#include "mainwindow/SourceEditorPort.h"
#include "mainwindow/StageSteps.h"
#include "mainwindow/UnsavedProjectDocuments.h"
#include "panes/FileKinds.h"
#include "panes/LocalFilesCommands.h"
#include "platform/RegularFile.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "platform/WindowedProgram.h"
#include "projects/ProjectsTree.h"
#include "projects/shared/ProjectFile.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The side pane view that add and remove switch to before working on the project.
constexpr int kProjectsView = 3;
// Separates the files of a gathered file text.
const QChar kNul(0);

// Used when the General/WebDocumentExtensions setting is absent; the patterns are separated by
// semicolons.
QString defaultWebExtensions() {
    return QStringLiteral(
        "*.html;*.htm;*.asa;*.asp;*.cdf;*.cfm;*.cfml;*.cgi;*.css;*.dbm;*.hdm;*.hdml;*.java;*.js;"
        "*.map;*.pl;*.shtm;*.shtml;*.txt;*.xml;*.xsl;");
}

bool isSound(const QString& file) {
    return modMain::GetFileExtension(file) == u"WAV";
}

// The first item of a file text: up to its first NUL, or the whole text.
QString firstFile(const QString& files) {
    // For "a.htm\0b.htm\0" this gives "a.htm"; an empty text gives an empty string.
    return files.section(kNul, 0, 0);
}

void warn(const QString& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation);
}

// A new name may not leave the file's folder or name no file at all.
bool validNewName(const QString& name) {
    // ".." is refused anywhere in the name, not only as a whole name.
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(u"..") && !name.contains(kNul);
}

// True when the project file lists the path, whether or not a file is there.
bool listedInProject(const QString& projectFile, const QString& relativePath) {
    // A missing project file lists nothing. A damaged one (not Sound) also counts as listing
    // nothing, so the rename check then looks only at the disk.
    if (!QFileInfo(projectFile).isFile())
        return false;
    const ProjectFile project = ProjectFile::Read(projectFile);
    return project.Sound() && project.FindEntry(relativePath) != 0;
}

} // namespace

// Editing starts only through rename(); with the triggers off, no click or key opens an editor on
// a row.
ProjectCommands::ProjectCommands(ProjectCommandsContext context) : m_c(std::move(context)) {
    QTreeWidget* files = m_c.files;
    if (!files)
        return;
    // The list's mouse events (double click, menu, drag) reach the commands through the side pane's
    // shared file-list handling; the rename started here ends here.
    files->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Changes to other rows or columns are ignored. The flag change in rename() happens before
    // m_renaming is set, so it is ignored as well.
    connect(files, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (column == 0 && row == m_renaming)
            renameEdited(row);
    });
}

ProjectCommands::~ProjectCommands() = default;

QString ProjectCommands::OpenProject(const QString& file, bool DoNotPrompt, bool IsInit) {
    return m_c.tree->OpenProject(file, DoNotPrompt, IsInit);
}

// Joins the project folder and the selected subfolder part with the row's name, then turns the
// result into a local path.
QString ProjectCommands::fullPathOf(const QTreeWidgetItem* row) const {
    return projectfile::LocalPath(m_c.tree->SelectedProjectFolder(),
                                  m_c.tree->SelectedFolderPart() + row->text(0));
}

QString ProjectCommands::relativeOf(const QTreeWidgetItem* row) const {
    // The path relative to the project folder, in the form FindEntry looks up.
    return m_c.tree->SelectedFolderPart() + row->text(0);
}

QList<QTreeWidgetItem*> ProjectCommands::selectedRows() const {
    // Only top-level rows, in list order.
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < m_c.files->topLevelItemCount(); ++i)
        if (m_c.files->topLevelItem(i)->isSelected())
            rows << m_c.files->topLevelItem(i);
    return rows;
}

bool ProjectCommands::documentOpen() const {
    // An unset documents function counts as no document being open.
    DocumentsViewsPort* documents = m_c.documents ? m_c.documents() : nullptr;
    return documents && documents->DocumentCount() > 0;
}

// The extension setting is read on every call, so a changed list applies at once.
ProjectCommands::Gathered ProjectCommands::gather(const QString& command) const {
    const QString web = modMain::GetRegEntry(QStringLiteral("General"),
                                             QStringLiteral("WebDocumentExtensions"), defaultWebExtensions())
                            .trimmed();
    Gathered g{command, QString()};
    // The default command uses the row under the last left-button release. Media files are
    // inserted, web documents are opened, and anything else leaves the command empty so that
    // nothing runs. Only that one file is gathered, with no NUL after it.
    if (command == u"ProjectDefaultCommand") {
        const QTreeWidgetItem* row = m_c.files->itemAt(m_lastRelease);
        g.command.clear();
        if (!row)
            return g;
        const QString file = fullPathOf(row);
        if (panes::IsMediaFile(file))
            g.command = QStringLiteral("ProjectInsert");
        else if (modMain::ExtensionInList(file, web))
            g.command = QStringLiteral("ProjectOpen");
        g.files = file;
        return g;
    }
    if (command == u"ProjectOpenAll") {
        // The selection is changed before the loop below reads it.
        modMain::ListViewSelectAll(m_c.files, false);
        g.command = QStringLiteral("ProjectOpen");
    }
    for (const QTreeWidgetItem* row : selectedRows())
        g.files += fullPathOf(row) + kNul;
    // A drag uses only its first file: a media file becomes an insert, and anything else becomes a
    // link.
    if (g.command == u"ProjectDragDrop") {
        g.files = firstFile(g.files);
        g.command = panes::IsMediaFile(g.files) ? QStringLiteral("ProjectInsert")
                                                : QStringLiteral("ProjectCreateLink");
    }
    return g;
}

// Gathering is its own step; if it fails, nothing runs and the result is empty. Only insert, link
// and rename-finish give a non-empty result.
QString ProjectCommands::ProjectCommand(const QString& command, bool TextOnly, const QString& newName) {
    mainwindow::StageSteps steps(m_c.report);
    Gathered g;
    if (!steps([&] { g = gather(command); }))
        return QString();
    const QString& c = g.command;
    QString result;
    steps([&] {
        if (c.isEmpty())
            return;
        if (c == u"ProjectOpen")
            open(g.files);
        else if (c == u"ProjectInsert")
            result = insert(g.files, TextOnly);
        else if (c == u"ProjectCreateLink")
            result = createLink(g.files, TextOnly);
        else if (c == u"ProjectEdit")
            edit(g.files);
        else if (c == u"ProjectAdd")
            add();
        else if (c == u"ProjectRemove")
            remove();
        else if (c == u"ProjectPublishSelected")
            publishSelected();
        else if (c == u"ProjectRefresh")
            m_c.tree->ClickSelected();
        else if (c == u"ProjectRename")
            rename();
        else if (c == u"ProjectRenameFinish")
            result = renameFinish(newName);
        else if (c == u"ProjectProperties") {
            // Properties uses only the first gathered file.
            const QString file = firstFile(g.files);
            if (!file.isEmpty())
                modMain::ShowFileProperties(file, m_c.files->window());
        } else if (m_c.runPluginByCaption)
            m_c.runPluginByCaption(c);
    });
    return result;
}

void ProjectCommands::open(const QString& files) {
    const QString web = modMain::GetRegEntry(QStringLiteral("General"),
                                             QStringLiteral("WebDocumentExtensions"), defaultWebExtensions())
                            .trimmed();
    DocumentsViewsPort* documents = m_c.documents();
    // Files outside the web extension list are skipped without a message.
    for (const QString& file : files.split(kNul, Qt::SkipEmptyParts))
        if (modMain::ExtensionInList(file, web))
            documents->OpenDocument(file, false, false, false);
}

QString ProjectCommands::RelativeLink(const QString& file, const QString& documentFile) {
    // The address is made relative to the folder of the document.
    return modMain::FileAddress(file, modMain::PathOnly(documentFile));
}

// Pictures and WAV sounds become markup that is returned. Other web files have their decoded text
// inserted, and an empty string is returned. Any other file does nothing.
QString ProjectCommands::insert(const QString& files, bool TextOnly) {
    if (!documentOpen()) {
        warn(QStringLiteral("Please open a document first."));
        return QString();
    }
    const QString file = firstFile(files);
    if (file.isEmpty())
        return QString();
    const QString link = RelativeLink(file, m_c.currentDocumentFile());
    QString markup;
    if (panes::IsPicture(file)) {
        markup = LocalFilesCommands::PictureTag(link, panes::PictureSize(file));
    } else if (isSound(file)) {
        markup = QStringLiteral("<BGSOUND SRC=\"") + link + QStringLiteral("\">");
    } else {
        const QString web =
            modMain::GetRegEntry(QStringLiteral("General"), QStringLiteral("WebDocumentExtensions"),
                                 defaultWebExtensions())
                .trimmed();
        if (!modMain::ExtensionInList(file, web))
            return QString();
        // The file is decoded by DecodeDocument before its text is inserted, and no markup is
        // returned for it.
        m_c.editor->InsertTextBlock(modMain::DecodeDocument(file, platform::ReadRegularFile(file)).text,
                                    QString(), true);
        return QString();
    }
    // With TextOnly, the markup is only returned and the editor is left unchanged.
    if (!TextOnly) {
        m_c.editor->InsertTextBlock(markup, QString(), true);
        FileAddressNote::Tell({link}, m_c.currentDocumentFile());
    }
    return markup;
}

QString ProjectCommands::createLink(const QString& files, bool TextOnly) {
    const QString file = firstFile(files);
    if (file.isEmpty())
        return QString();
    // A link returned as text needs no open document; it is then built against an empty document
    // path.
    if (!TextOnly && !documentOpen()) {
        warn(QStringLiteral("Please open a document first."));
        return QString();
    }
    const QString document = documentOpen() ? m_c.currentDocumentFile() : QString();
    const QString tag = QStringLiteral("<A HREF=\"") + RelativeLink(file, document) + QStringLiteral("\">");
    if (TextOnly)
        return tag + QStringLiteral("</A>");
    m_c.editor->InsertTextBlock(tag, QStringLiteral("</A>"));
    FileAddressNote::Tell({RelativeLink(file, document)}, document);
    return tag;
}

void ProjectCommands::edit(const QString& files) {
    // Each file is handed to the desktop's associated program. A failure warns and moves on to the
    // next file.
    for (const QString& file : files.split(kNul, Qt::SkipEmptyParts))
        if (!platform::OpenWithTheDesktop(QUrl::fromLocalFile(file)))
            warn(QStringLiteral("No program is associated with the file ") + file + u'.');
}

void ProjectCommands::add() {
    // Shows workspace view 1 and the Projects pane before the project is changed.
    if (DocumentsViewsPort* documents = m_c.documents())
        documents->SetWorkspaceView(1, false);
    m_c.setSidePaneView(kProjectsView);
    m_c.tree->AddFilesToProject(QString());
}

void ProjectCommands::remove() {
    if (DocumentsViewsPort* documents = m_c.documents())
        documents->SetWorkspaceView(1, false);
    m_c.setSidePaneView(kProjectsView);
    if (platform::MsgBox(QStringLiteral("Would you like to remove the selected files from the project?"),
                         platform::vbYesNo | platform::vbQuestion) != platform::vbYes)
        return;
    // The selection is read after the question, when the user has answered yes.
    QStringList relative;
    for (const QTreeWidgetItem* row : selectedRows())
        relative << relativeOf(row);
    if (relative.isEmpty()) {
        warn(QStringLiteral("There are no highlighted files in the currently selected project folder."));
        return;
    }
    const QString projectFile = m_c.tree->SelectedProjectFile();
    mainwindow::StageSteps steps(m_c.report);
    // ReadExisting reports through steps and gives nothing when the file cannot be read; remove
    // then stops.
    std::optional<ProjectFile> read = ProjectsTree::ReadExisting(projectFile, steps);
    if (!read)
        return;
    ProjectFile& project = *read;
    if (!project.Sound()) {
        warn(projectfile::DamagedWarning(projectFile));
        return;
    }
    // Removal clears an entry's RelativePath instead of deleting the record. Paths that are not
    // found are skipped, and the file is written only if at least one entry changed.
    bool changed = false;
    for (const QString& path : relative)
        if (const int record = project.FindEntry(path)) {
            ProjectFileEntry entry = project.Entry(record);
            entry.RelativePath.clear();
            project.SetEntry(record, entry);
            changed = true;
        }
    if (changed)
        project.Write();
    // Reloads the list so that the removed rows disappear.
    m_c.tree->ClickSelected();
}

void ProjectCommands::publishSelected() {
    // The plug-in parameter is the count, a NUL, then each relative path followed by a NUL: two
    // files give "2\0a.htm\0b.htm\0".
    QString files;
    int count = 0;
    for (const QTreeWidgetItem* row : selectedRows()) {
        files += relativeOf(row) + kNul;
        ++count;
    }
    DocumentsViewsPort* documents = m_c.documents ? m_c.documents() : nullptr;
    // If saving the project's documents first does not succeed, nothing is published.
    if (documents && !mainwindow::SaveProjectDocumentsFirst(*documents, m_c.tree->SelectedProjectFile()))
        return;
    PluginHostPort* host = m_c.pluginHost();
    if (host && host->CreatePlugin(QStringLiteral("TQPublishWizard"), QString::number(count) + kNul + files))
        host->StartPlugin(0);
}

void ProjectCommands::rename() {
    const QList<QTreeWidgetItem*> rows = selectedRows();
    // The current row is renamed when it is selected; otherwise the first selected row is used.
    QTreeWidgetItem* row = m_c.files->currentItem();
    if (!row || !row->isSelected())
        row = rows.isEmpty() ? nullptr : rows.first();
    if (!row)
        return;
    // A change of flags is reported as a change of the row: it comes first.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    // Set after the flag change and before editItem, so only the edit's own change of the row is
    // caught.
    m_renaming = row;
    m_renameOld = row->text(0);
    m_c.files->editItem(row, 0);
}

void ProjectCommands::renameEdited(QTreeWidgetItem* row) {
    const QString newName = row->text(0);
    // Cleared first, so a later change to this row no longer counts as the end of a rename.
    m_renaming = nullptr;
    {
        const QSignalBlocker blocker(m_c.files);
        row->setText(0, m_renameOld); // the row's name until the rename is done
        row->setFlags(row->flags() & ~Qt::ItemIsEditable);
    }
    // The row shows the new name only when renameFinish returns it; otherwise it keeps the old
    // one.
    const QString result = ProjectCommand(QStringLiteral("ProjectRenameFinish"), false, newName);
    if (!result.isEmpty()) {
        const QSignalBlocker blocker(m_c.files);
        row->setText(0, result);
    }
}

QString ProjectCommands::renameFinish(const QString& newName) {
    // When rename() remembered no name, the current row's name is taken as the old name.
    const QString oldName =
        m_renameOld.isEmpty() && m_c.files->currentItem() ? m_c.files->currentItem()->text(0) : m_renameOld;
    // Cleared at once, so a failing rename does not leave the name behind for the next call.
    m_renameOld.clear();
    if (oldName.isEmpty())
        return QString();
    if (!validNewName(newName)) {
        warn(QStringLiteral("The name ") + newName +
             QStringLiteral(
                 " cannot be given to a file of the project: a new name may not be empty nor hold \"/\", "
                 "\"\\\" or \"..\"."));
        return QString();
    }
    const QString folder = m_c.tree->SelectedProjectFolder();
    const QString part = m_c.tree->SelectedFolderPart();
    // The name as typed. Checked before the file is renamed: the project
    // must be able to list exactly that file under its new name.
    const QString newRelative = part + newName;
    // Keeps is asked about the path with forward slashes only.
    const projectfile::AddResult kept = projectfile::Keeps(QString(newRelative).replace(u'\\', u'/'));
    if (kept != projectfile::AddResult::Added) {
        warn(QStringLiteral("The name \"") + newName +
             QStringLiteral("\" cannot be given to a file of the project: ") +
             projectfile::KeepsReason(kept));
        return QString();
    }
    const QString from = projectfile::LocalPath(folder, part + oldName);
    const QString to = projectfile::LocalPath(folder, newRelative);
    const QString projectFile = m_c.tree->SelectedProjectFile();
    // Another file of that name, on disk or in the project, is never
    // replaced: the project would list one path twice.
    if (from != to && (modMain::NameTaken(to) || listedInProject(projectFile, newRelative))) {
        modMain::RefuseTakenName(oldName);
        return QString();
    }
    // A failed shell rename returns empty and leaves the documents and the project untouched.
    if (!modMain::ShellFileOperation(modMain::foRename, from, to, false, false))
        return QString();
    // An open document goes along: saving it must not make the old file anew.
    if (DocumentsViewsPort* documents = m_c.documents ? m_c.documents() : nullptr)
        documents->FileRenamed(from, to);
    if (QFileInfo(projectFile).isFile()) {
        ProjectFile project = ProjectFile::Read(projectFile);
        if (!project.Sound()) {
            warn(projectfile::DamagedWarning(projectFile));
            // The file is already renamed at this point, so the new name is returned even though
            // the damaged project is left as it is.
            return newName;
        }
        // A file the project does not list is renamed on disk only.
        if (const int record = project.FindEntry(part + oldName)) {
            ProjectFileEntry entry = project.Entry(record);
            entry.RelativePath = projectfile::NormalRelative(newRelative);
            entry.FileName = newName;
            project.SetEntry(record, entry);
            project.Write();
        }
    }
    return newName;
}
