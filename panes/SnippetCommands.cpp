#include "panes/SnippetCommands.h"

#include "controls/IconResources.h"
#include "core/FileHelpers.h"
#include "mainwindow/StageSteps.h"
#include "panes/FileListEvents.h"
#include "panes/SnippetFile.h"
#include "platform/FileErrors.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tools/frmSnippet.h"

#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <cerrno>

namespace {

const QChar kNul(u'\0');

void showAsFolder(QTreeWidgetItem* node) {
    node->setIcon(0, QIcon(controls::LoadIconResource(QStringLiteral("folder"))));
}

QTreeWidgetItem* folderNode(QTreeWidgetItem* parent, const QString& name) {
    auto* node = new QTreeWidgetItem(parent);
    node->setText(0, name);
    showAsFolder(node);
    return node;
}

// A snippet's lines end in CR LF in its file; the dialog's boxes break lines with LF alone.
QString boxText(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString fileText(QString text) {
    return boxText(std::move(text)).replace(u'\n', QStringLiteral("\r\n"));
}

// Makes the folder with those above it; one that cannot be made is named
// with the reason (a data folder the user may not write is a permission, not
// a path that is not there).
void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw platform::fileError(folder, errno);
}

} // namespace

void SnippetCommands::LoadSnippetFolders(const QString& folder, QTreeWidgetItem* parent) {
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : names) {
        // The node shows the folder's own name, which FolderOf turns back into its path.
        QTreeWidgetItem* node = folderNode(parent, name);
        LoadSnippetFolders(QDir(folder).filePath(name) + u'/', node);
    }
    parent->sortChildren(0, Qt::AscendingOrder);
}

void SnippetCommands::LoadTree(const QString& root) {
    m_c.snippetRoot = root;
    QTreeWidget& tree = *m_c.tree();
    tree.clear();
    auto* node = new QTreeWidgetItem(&tree);
    node->setText(0, QStringLiteral("Code Snippets"));
    showAsFolder(node);
    node->setData(0, Qt::UserRole + 1, QStringLiteral("root"));
    tree.setCurrentItem(node);
    LoadSnippetFolders(root, node);
    node->setExpanded(node->childCount() > 0);
}

QString SnippetCommands::FolderOf(const QTreeWidgetItem* node) const {
    QStringList names;
    for (; node && node->parent(); node = node->parent())
        names.prepend(node->text(0));
    return m_c.snippetRoot + (names.isEmpty() ? QString() : names.join(u'/') + u'/');
}

QString SnippetCommands::SelectedFolder() const {
    return FolderOf(m_c.tree()->currentItem());
}

void SnippetCommands::FillFromSelectedNode() {
    m_c.fillList(SelectedFolder());
}

QString SnippetCommands::selectionList() const {
    QString files;
    const QString folder = SelectedFolder();
    for (int i = 0; i < m_c.list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_c.list->topLevelItem(i);
        if (row->isSelected())
            files += folder + row->text(0) + kNul;
    }
    return files;
}

QString SnippetCommands::firstSelectedFile() const {
    return selectionList().section(kNul, 0, 0);
}

QString SnippetCommands::SnippetCommand(const QString& commandName, bool TextOnly) {
    mainwindow::StageSteps steps(m_c.report);
    QString command = commandName;
    QString file;
    if (command == u"SnippetDefaultCommand") {
        const QTreeWidgetItem* row = nullptr;
        steps([&] { row = m_c.list->itemAt(m_c.lastRelease()); });
        if (row)
            file = SelectedFolder() + row->text(0);
        command = row ? QStringLiteral("SnippetInsert") : QStringLiteral("SnippetAdd");
    } else {
        steps([&] { file = firstSelectedFile(); });
        if (command == u"SnippetDragDrop")
            command = QStringLiteral("SnippetInsert");
    }
    if (steps.left())
        return QString();

    QString result;
    steps([&] {
        if (command == u"SnippetAdd")
            editInDialog(QString());
        else if (command == u"SnippetDeleteFolder")
            deleteFolder();
        else if (command == u"SnippetInsert")
            result = insert(file, TextOnly);
        else if (command == u"SnippetNewFolder")
            newFolder();
        else if (command == u"SnippetRemove")
            remove();
        else if (command == u"SnippetRename")
            startRename();
        else if (command == u"SnippetProperties") {
            if (!file.isEmpty())
                editInDialog(file);
        } else
            m_c.runPlugin(command);
    });
    return result;
}

// A snippet that cannot be read inserts nothing: the read fails before anything reaches the editor.
QString SnippetCommands::insert(const QString& file, bool TextOnly) {
    if (file.isEmpty())
        return QString();
    const panes::Snippet snippet = panes::ReadSnippet(file);
    if (TextOnly)
        return snippet.start + snippet.end;
    m_c.insertText(snippet.start, snippet.end, false);
    return QString();
}

void SnippetCommands::editInDialog(const QString& file) {
    frmSnippet dialog(m_c.owner);
    if (file.isEmpty()) {
        dialog.Tag = SelectedFolder();
    } else {
        const panes::Snippet snippet = panes::ReadSnippet(file);
        dialog.txtName->setEnabled(false);
        dialog.txtName->setText(panes::SnippetShownName(QFileInfo(file).fileName()));
        dialog.txtStart->setPlainText(boxText(snippet.start));
        dialog.txtEnd->setPlainText(boxText(snippet.end));
    }
    // A write that fails (a full disk) shows the dialog again with the
    // typed text, for another try or Cancel: the text is never lost unseen.
    for (;;) {
        dialog.ChangesSaved = false;
        platform::ui().execDialog(dialog);
        if (!dialog.ChangesSaved)
            return;
        const QString target = file.isEmpty() ? dialog.NewSnippetFile() : file;
        try {
            makeFolder(QFileInfo(target).absolutePath());
            panes::WriteSnippet(target, fileText(dialog.txtStart->toPlainText()),
                                fileText(dialog.txtEnd->toPlainText()));
            break;
        } catch (const platform::VbError& error) {
            platform::MsgBox(
                QStringLiteral("The code snippet could not be saved: %1\r\n\r\n%2")
                    .arg(error.description(),
                         QDir::toNativeSeparators(error.file().isEmpty() ? target : error.file())),
                platform::vbExclamation);
        }
    }
    if (file.isEmpty())
        FillFromSelectedNode();
}

void SnippetCommands::newFolder() {
    QInputDialog input(m_c.owner);
    input.setWindowTitle(platform::programTitle());
    input.setLabelText(QStringLiteral("Please enter the name of the new folder."));
    input.setTextValue(QString());
    if (platform::ui().execDialog(input) != QDialog::Accepted)
        return;
    const QString name = input.textValue().trimmed();
    if (name.isEmpty())
        return;
    QTreeWidgetItem* node = m_c.tree()->currentItem();
    if (!node)
        return;
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            platform::MsgBox(QStringLiteral("That folder already exists."), platform::vbExclamation);
            return;
        }
    }
    // A name with a separator would make a folder somewhere else than under the node.
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        throw platform::VbError(52, platform::errorDescription(52));
    // The snippet folder itself is made too: a fresh profile has none until
    // something is stored in it. A folder that cannot be made is named with
    // the reason.
    makeFolder(FolderOf(node) + name);
    folderNode(node, name);
    node->setExpanded(true);
    node->sortChildren(0, Qt::AscendingOrder);
}

// The snippet folder itself is never deleted: only a folder below it.
void SnippetCommands::deleteFolder() {
    QTreeWidgetItem* node = m_c.tree()->currentItem();
    if (!node || !node->parent())
        return;
    QString folder = FolderOf(node);
    folder.chop(1);
    if (!modMain::ShellFileOperation(modMain::foDelete, folder, QString(), false, false))
        return;
    delete node;
    FillFromSelectedNode();
}

void SnippetCommands::remove() {
    const QString files = selectionList();
    if (!files.isEmpty())
        modMain::ShellFileOperation(modMain::foDelete, files, QString(), false, false);
    FillFromSelectedNode();
}

void SnippetCommands::startRename() {
    FileListEvents::StartRename(*m_c.list);
}
