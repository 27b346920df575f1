/*
 * Builds the side pane's context menus as plain row lists and loads them into a clsMenus model.
 * FileListMenu first reduces the selection to three marks, then returns its view's fixed row list.
 * Each row's enabled flag is one of those marks, the clipboard flag or true. Separators are
 * enabled rows captioned "-".
 */
#include "panes/PaneMenus.h"

#include "core/clsMenus.h"
#include "panes/FileKinds.h"

namespace panes {

namespace {

struct Marks {
    bool any = false;
    bool web = false;
    bool media = false;
};

// One matching name is enough to set a mark, so a selection that mixes kinds of file enables every
// command that any of its files allows.
Marks marksOf(const FileListSelection& s) {
    Marks m;
    m.any = !s.names.isEmpty();
    for (const QString& name : s.names) {
        m.media = m.media || IsMediaFile(name);
        m.web = m.web || IsWebDocument(name, s.webExtensions);
    }
    return m;
}

PaneMenuRow bar(const char* key) {
    return {QLatin1String(key), QStringLiteral("-"), QString(), QString(), true};
}

// Open needs a web document, while Insert also accepts media files. Paste follows the clipboard
// flag, and Thumbnail Viewer and Refresh stay enabled with nothing selected.
QList<PaneMenuRow> localFilesMenu(const FileListSelection& s, const Marks& m) {
    return {
        {"FilesOpen", "&Open in New Document", "", "", m.web},
        {"FilesInsert", "&Insert into Document", "", "insertintodoc", m.web || m.media},
        {"FilesEdit", "Edit File...", "", "", m.any},
        {"FilesCreateLink", "Create &Hyperlink To", "", "createlink", m.any},
        bar("Bar1"),
        {"FilesCut", "Cu&t", "Ctrl+X", "cut", m.any},
        {"FilesCopy", "&Copy", "Ctrl+C", "copy", m.any},
        {"FilesPaste", "&Paste", "Ctrl+V", "paste", s.clipboardHasFiles},
        {"FilesDelete", "&Delete", "Del", "delete", m.any},
        bar("Bar3"),
        {"Thumbnail Viewer", "Thumbnail &Viewer", s.thumbnailHotkey, "thumbnailviewer", true},
        bar("Bar4"),
        {"FilesRefresh", "Re&fresh", "F5", "", true},
        bar("Bar5"),
        {"FilesRename", "&Rename", "F2", "", m.any},
        {"FilesProperties", "Prop&erties", "", "", m.any},
    };
}

// Open All Documents and Refresh stay enabled with nothing selected.
QList<PaneMenuRow> projectsMenu(const Marks& m) {
    return {
        {"ProjectOpen", "&Open in New Document", "", "", m.web},
        {"ProjectOpenAll", "Open &All Documents", "", "open", true},
        {"ProjectInsert", "&Insert into Document", "", "insertintodoc", m.web || m.media},
        {"ProjectEdit", "Edit File...", "", "", m.any},
        {"ProjectCreateLink", "Create &Hyperlink To", "", "createlink", m.any},
        bar("Bar1"),
        {"ProjectRemove", "Remo&ve File from Project", "Del", "subtract", m.any},
        bar("Bar2"),
        {"ProjectPublishSelected", "&Publish Selected Files...", "", "", m.any},
        bar("Bar3"),
        {"ProjectRefresh", "Re&fresh", "F5", "", true},
        bar("Bar4"),
        {"ProjectRename", "&Rename", "F2", "", m.any},
        {"ProjectProperties", "Prop&erties", "", "", m.any},
    };
}

// Insert here needs only some selected row, not a web or media file as in the other two views.
QList<PaneMenuRow> snippetsMenu(const Marks& m) {
    return {
        {"SnippetInsert", "&Insert into Document", "", "insertintodoc", m.any},
        bar("Bar1"),
        {"SnippetAdd", "&Add Code Snippet", "", "add", true},
        {"SnippetRemove", "Re&move Code Snippet", "Del", "subtract", m.any},
        bar("Bar2"),
        {"SnippetRename", "&Rename", "F2", "", m.any},
        {"SnippetProperties", "&Edit Code Snippet", "", "", m.any},
    };
}

} // namespace

QList<PaneMenuRow> FileListMenu(int view, const FileListSelection& selection) {
    const Marks marks = marksOf(selection);
    switch (view) {
    case 2:
        return localFilesMenu(selection, marks);
    case 3:
        return projectsMenu(marks);
    case 7:
        return snippetsMenu(marks);
    default:
        return {};
    }
}

QList<PaneMenuRow> SnippetTreeMenu(bool onFolderNode) {
    return {{"SnippetNewFolder", "&New Folder", "", "newfolder", true},
            {"SnippetDeleteFolder", "&Delete Folder", "", "delete", onFolderNode}};
}

QList<PaneMenuRow> ScriptOutlineMenu(bool insertable) {
    return {
        {"Insert Script Outline Element", "&Insert Script Outline Element", "", "insertintodoc", insertable}};
}

void LoadMenuModel(clsMenus& menus, const QList<PaneMenuRow>& rows) {
    menus.Clear();
    // The rows go into the menu that Menu(1) returns. When it returns none, the model keeps only
    // the empty menu just added.
    menus.Add(QString());
    const auto menu = menus.Menu(1);
    if (!menu)
        return;
    for (const PaneMenuRow& row : rows)
        menu->Add(row.key, row.caption, row.hotkey, row.image, false, false, !row.enabled, QString());
}

} // namespace panes
