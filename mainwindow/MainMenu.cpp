/*
 * Keeps the main window's menus as arrays of entries, one per menu and submenu, with captions,
 * check marks, enabled states and recent paths. The constructor makes each array's first entry and
 * the entries that open submenus. BuildMenus then creates the other entries from the caption
 * tables, sorts the tag definitions into the tag submenus and sets captions, while a refresh build
 * only clears check marks and renews captions. OpenViewMenu and OpenOptionsMenu set marks as those
 * menus open. UpdateViewCommands and SetAttributesEnabled share the source-view and attribute
 * flags, and Click names a command by its caption.
 */
#include "mainwindow/MainMenu.h"

#include "core/TagText.h"
#include "editor/clsTag.h"
#include "mainwindow/Hotkeys.h"
#include "mainwindow/TagDatabase.h"

#include <vector>

namespace {

// The View menu's "&Attributes" entry.
constexpr int kViewAttributes = 5;

// Normal entries get hot-key text, Plain ones keep the bare caption and Check ones are made
// checkable. Fixed entries are made by the constructor, and BuildMenus neither creates nor
// captions them.
enum Kind { Normal, Plain, Check, Fixed };

struct FixedEntry {
    int index;
    const char* caption;
    Kind kind;
};

struct MenuTable {
    MainMenu::Array array;
    std::vector<FixedEntry> entries;
};

// The captions BuildMenus sets. Plain entries get no hot-key text, checked
// ones get their mark when their menu opens; entries the window defines
// itself (Fixed) keep their caption.
const std::vector<MenuTable>& menuTables() {
    using M = MainMenu;
    // Each index is the entry's position in its array. Click dispatches the caption stripped of
    // ampersands, dots and Tab text, so changing a caption here changes its command. Moving an
    // entry means changing the fixed positions used further down.
    static const std::vector<MenuTable> tables = {
        {M::File,
         {{0, "&New...", Normal},
          {1, "&Open...", Normal},
          {2, "&Recent Documents", Fixed},
          {3, "Open from the &Web...", Normal},
          {4, "Convert Text &File...", Normal},
          {5, "-", Normal},
          {6, "&Close", Normal},
          {7, "C&lose All", Normal},
          {8, "-", Normal},
          {9, "&Save", Normal},
          {10, "Save &As...", Normal},
          {11, "Save As Te&mplate...", Normal},
          {12, "Sa&ve All", Normal},
          {13, "-", Normal},
          {14, "&Print", Normal},
          {15, "Print Se&tup...", Normal},
          {16, "-", Normal},
          {17, "E&xit", Plain}}},
        {M::Edit,
         {{0, "&Undo", Normal},
          {1, "-", Normal},
          {2, "Cu&t", Normal},
          {3, "&Copy", Normal},
          {4, "&Paste", Normal},
          {5, "&Delete", Normal},
          {6, "-", Normal},
          {7, "Select Current Ta&g", Normal},
          {8, "Select Current Tag Bloc&k", Normal},
          {9, "Select &All", Normal},
          {10, "Selected Text to Unordered &List", Normal},
          {11, "Selected Text to &Ordered List", Normal},
          {12, "Selected Text to Ta&ble", Normal},
          {13, "-", Normal},
          {14, "&Indent", Normal},
          {15, "Unind&ent", Normal},
          {16, "-", Normal},
          {17, "&Spell Check", Normal},
          {18, "S&yntax Checker", Normal}}},
        {M::Search,
         {{0, "&Find...", Normal},
          {1, "Find &Next", Normal},
          {2, "&Replace...", Normal},
          {3, "-", Normal},
          {4, "&Strip All HTML Tags", Normal},
          {5, "-", Normal},
          {6, "Goto Pre&vious Tag", Normal},
          {7, "Goto Ne&xt Tag", Normal},
          {8, "-", Normal},
          {9, "Goto &Previous Document", Normal},
          {10, "&Goto Next Document", Normal}}},
        {M::View,
         {{0, "&Document Source", Check},
          {1, "Desi&gn", Check},
          {2, "We&b View", Check},
          {3, "Document &Summary", Check},
          {4, "-", Normal},
          {5, "&Attributes", Check},
          {6, "-", Normal},
          {7, "Local &Files", Check},
          {8, "Pro&jects", Check},
          {9, "&Context Information", Check},
          {10, "&Tasks", Check},
          {11, "Script &Outline", Check},
          {12, "Code S&nippets", Check},
          {13, "-", Normal},
          {14, "Special C&haracters", Check},
          {15, "Split-Screen Bro&wser", Check},
          {16, "Thumbnail &Viewer", Normal},
          {17, "-", Normal},
          {18, "&Refresh Syntax Highlighting", Normal}}},
        {M::Project,
         {{0, "&New Project...", Normal},
          {1, "&Open Project...", Normal},
          {2, "&Recent Projects", Fixed},
          {3, "-", Normal},
          {4, "&Close Project", Normal},
          {5, "-", Normal},
          {6, "&Synchronize Project...", Normal},
          {7, "-", Normal},
          {8, "&Publish Project...", Normal}}},
        {M::Insert,
         {{0, "&Document...", Normal},
          {1, "&E-mail Anchor...", Normal},
          {2, "Link to a &Style Sheet...", Normal},
          {3, "-", Normal},
          {4, "&Target...", Normal},
          {5, "Anchor to Tar&get...", Normal},
          {6, "-", Normal},
          {7, "Publish Date/Time Stam&p", Normal},
          {8, "Publish &File Insert...", Normal}}},
        {M::Tags,
         {{0, "&Start Tag", Normal},
          {1, "&End Tag", Normal},
          {2, "-", Normal},
          {3, "&Page Definition Tags", Fixed},
          {4, "&Block Tags", Fixed},
          {5, "&Logical Font Tags", Fixed},
          {6, "&Physical Font Tags", Fixed},
          {7, "&Heading Tags", Fixed},
          {8, "&Miscellaneous Tags", Fixed},
          {9, "Lis&t Tags", Fixed},
          {10, "T&able Tags", Fixed},
          {11, "&Form Tags", Fixed}}},
        {M::TagsForm,
         {{0, "Interactive Form", Normal},
          {1, "-", Normal},
          {2, "File Field", Normal},
          {3, "Hidden Field", Normal},
          {4, "Password Field", Normal},
          {5, "Text Area", Normal},
          {6, "Text Field", Normal},
          {7, "-", Normal},
          {8, "Checkbox", Normal},
          {9, "Radio Button", Normal},
          {10, "-", Normal},
          {11, "Drop-down List", Normal},
          {12, "Listbox", Normal},
          {13, "Option", Normal},
          {14, "-", Normal},
          {15, "Button", Normal},
          {16, "Image Submit Button", Normal},
          {17, "Reset Button", Normal},
          {18, "Submit Button", Normal}}},
        {M::Tools,
         {{0, "&FTP Client...", Normal}, {1, "&Image Mapper...", Normal}, {2, "&Style Editor...", Normal}}},
        {M::Options,
         {{0, "&Settings...", Normal},
          {1, "&Customize...", Normal},
          {2, "-", Normal},
          {3, "S&yntax Highlighting", Check},
          {4, "&Word Wrap", Check},
          {5, "-", Normal},
          {6, "Auto-Popup &Tag List", Check},
          {7, "Auto-Popup &Attribute List", Check}}},
        {M::Help,
         {{0, "&Help Topics", Normal},
          {1, "-", Normal},
          {2, "Help for the Current &Tag", Normal},
          {3, "HTML &Reference", Normal},
          {4, "&CSS Reference", Normal},
          {5, "-", Normal},
          {6, "Tamvex Home &Page", Plain},
          {7, "&Developer Center", Plain},
          {8, "-", Normal},
          {9, "&Search for Upgrade", Plain},
          {10, "-", Normal},
          {11, "&About Tamvex", Normal}}},
    };
    return tables;
}

// Null for arrays without a table, such as the recent lists and the tag submenus other than
// TagsForm.
const MenuTable* tableOf(MainMenu::Array array) {
    for (const MenuTable& table : menuTables()) {
        if (table.array == array)
            return &table;
    }
    return nullptr;
}

// The tag submenus in menu order, with the category each one lists.
constexpr std::pair<MainMenu::Array, const char*> kTagSubmenus[] = {
    {MainMenu::TagsPageDefinition, "Page Definition"},
    {MainMenu::TagsBlock, "Block"},
    {MainMenu::TagsLogicalFont, "Logical Font"},
    {MainMenu::TagsPhysicalFont, "Physical Font"},
    {MainMenu::TagsHeadings, "Headings"},
    {MainMenu::TagsMiscellaneous, "Miscellaneous"},
    {MainMenu::TagsList, "List"},
    {MainMenu::TagsTable, "Table"},
};

// The text before the first Tab, trimmed of blanks.
QString beforeTab(const QString& caption) {
    return modMain::TrimBlanks(caption.section(QLatin1Char('\t'), 0, 0));
}

// Where a tag of group `group` and caption `caption` goes: the first entry of
// a later group, or the first entry of its group whose caption sorts after
// it; -1 for the end.
int insertionPoint(const MainMenuArray& menu, const QString& group, const QString& caption) {
    // The array stays sorted by group, then caption, both compared by character code so that 'Z'
    // sorts before 'a'. A separator carries the group that follows it, so a later group's
    // separator ends the search. Example: Bold and Italic of group Font, adding Code of Font: Bold
    // is not greater but Italic is, so 1 is returned.
    for (int i = 0; i < menu.Count(); ++i) {
        const MainMenuEntry& entry = menu[i];
        if (QString::compare(entry.Tag, group, Qt::CaseSensitive) > 0)
            return i;
        if (entry.Tag == group && !entry.IsSeparator() &&
            QString::compare(entry.Caption, caption, Qt::CaseSensitive) > 0)
            return i;
    }
    return -1;
}

void setEntry(MainMenuEntry& entry, const QString& caption, const QString& tag) {
    entry.Caption = caption;
    entry.Tag = tag;
}

void addTag(MainMenuArray& menu, const clsTag& tag) {
    // A submenu holding only the constructor's blank first entry puts the first tag there, with no
    // separator.
    if (menu.Count() == 1 && menu[0].Caption.isEmpty()) {
        setEntry(menu[0], tag.LongName, tag.Group);
        return;
    }
    const int p = insertionPoint(menu, tag.Group, tag.LongName);
    bool groupExists = false;
    for (int i = 0; i < menu.Count(); ++i)
        groupExists = groupExists || menu[i].Tag == tag.Group;
    if (groupExists) {
        setEntry(menu.Insert(p < 0 ? menu.Count() : p), tag.LongName, tag.Group);
    } else if (p == 0) {
        const QString firstGroup = menu[0].Tag;
        setEntry(menu.Insert(0), tag.LongName, tag.Group);
        setEntry(menu.Insert(1), QStringLiteral("-"), firstGroup);
    } else {
        const int at = p < 0 ? menu.Count() : p;
        setEntry(menu.Insert(at), QStringLiteral("-"), tag.Group);
        setEntry(menu.Insert(at + 1), tag.LongName, tag.Group);
    }
}

} // namespace

MainMenu::MainMenu() {
    // The entries the window itself defines: the first entry of each array
    // and the entries that open submenus.
    for (MainMenuArray& array : m_arrays)
        array.Create(0);
    // Position 2 of File and of Project opens the recent lists that SetRecentList fills and
    // enables.
    MainMenuEntry& recentDocuments = m_arrays[File].Create(2);
    recentDocuments.Caption = QStringLiteral("&Recent Documents");
    recentDocuments.Submenu = FileMRU;
    MainMenuEntry& recentProjects = m_arrays[Project].Create(2);
    recentProjects.Caption = QStringLiteral("&Recent Projects");
    recentProjects.Submenu = ProjectMRU;
    for (const FixedEntry& entry : tableOf(Tags)->entries) {
        if (entry.kind != Fixed)
            continue;
        MainMenuEntry& submenu = m_arrays[Tags].Create(entry.index);
        submenu.Caption = QString::fromLatin1(entry.caption);
        // Tags positions 3 to 10 map to kTagSubmenus in order, so 7 (Heading Tags) opens
        // TagsHeadings, and 11 opens TagsForm.
        submenu.Submenu = entry.index == 11 ? TagsForm : kTagSubmenus[entry.index - 3].first;
    }
}

const QStringList& MainMenu::TopLevelCaptions() {
    static const QStringList captions = {"&File",   "&Edit", "&Search", "&View",    "&Project",
                                         "&Insert", "Ta&gs", "&Tools",  "&Options", "&Help"};
    return captions;
}

// menu is a 0-based position among TopLevelCaptions, 0 to 9; for example, 6 (Ta&gs) gives Tags.
MainMenu::Array MainMenu::TopLevelArray(int menu) {
    static constexpr Array arrays[] = {File, Edit, Search, View, Project, Insert, Tags, Tools, Options, Help};
    return arrays[menu];
}

// Example: 'Save &As...' followed by a Tab and hot-key text becomes 'Save As'; a doubled '&&' is
// removed entirely too.
QString MainMenu::CommandOfCaption(const QString& caption) {
    QString command = beforeTab(caption);
    command.remove(QStringLiteral("..."));
    command.remove(QLatin1Char('&'));
    return command;
}

// Each statement runs as a step under report. A build without refresh must come first: only it
// creates entries, the recent slots and the tag submenus. Every build clears the View and Options
// marks and sets captions.
void MainMenu::BuildMenus(bool refresh, const Hotkeys& hotkeys, const TagDatabase& tags,
                          const mainwindow::StepReporter& report) {
    BuildSteps step{report};
    for (const MenuTable& table : menuTables()) {
        MainMenuArray& menu = m_arrays[table.array];
        for (const FixedEntry& entry : table.entries) {
            if (!refresh && entry.kind != Fixed)
                step([&] { menu.Create(entry.index).Checkable = entry.kind == Check; });
        }
        if (!refresh && (table.array == File || table.array == Project)) {
            MainMenuArray& recent = m_arrays[table.array == File ? FileMRU : ProjectMRU];
            // Slot 0 comes from the constructor, so these make slots 1 to 9.
            for (int i = 1; i <= 9; ++i)
                step([&] { recent.Create(i); });
        }
        // Every View and Options entry is unchecked, separators included; the Open*Menu methods
        // set the marks again.
        if (table.array == View || table.array == Options) {
            for (const FixedEntry& entry : table.entries)
                step([&] { menu[entry.index].Checked = false; });
        }
        // Only the first build fills the tag submenus, since addTag inserts without looking for an
        // equal entry; a refresh only renews their captions.
        if (table.array == Tags && !refresh)
            fillTagSubmenus(tags, step);
        setCaptions(table.array, hotkeys, step);
        if (table.array == Tags)
            renewTagCaptions(hotkeys, step);
        // After a step is answered with leave, the arrays after this one are not built.
        if (step.left)
            return;
    }
}

// Separators and Plain entries keep the table's caption; each other non-Fixed entry takes what
// hotkeys.CaptionWithHotkey makes of it.
void MainMenu::setCaptions(Array array, const Hotkeys& hotkeys, BuildSteps& step) {
    MainMenuArray& menu = m_arrays[array];
    for (const FixedEntry& entry : tableOf(array)->entries) {
        if (entry.kind == Fixed)
            continue;
        const QString caption = QString::fromLatin1(entry.caption);
        const bool plain = entry.kind == Plain || caption == QLatin1String("-");
        step(
            [&] { menu[entry.index].Caption = plain ? caption : hotkeys.CaptionWithHotkey(caption, false); });
    }
}

// A tag goes to the submenu whose category equals its Category exactly, or to none. Each addTag is
// its own step, so one failing tag can be skipped.
void MainMenu::fillTagSubmenus(const TagDatabase& tags, BuildSteps& step) {
    for (const auto& tag : tags.TagDefinitions) {
        for (const auto& [array, category] : kTagSubmenus) {
            if (tag->Category == QLatin1String(category))
                step([&] { addTag(m_arrays[array], *tag); });
        }
    }
}

// Only the text before a Tab goes to CaptionWithHotkey, so what an earlier build put after the Tab
// is not carried along.
void MainMenu::renewTagCaptions(const Hotkeys& hotkeys, BuildSteps& step) {
    for (const auto& [array, category] : kTagSubmenus) {
        MainMenuArray& menu = m_arrays[array];
        for (int i = 0; i < menu.Count(); ++i)
            step([&] { menu[i].Caption = hotkeys.CaptionWithHotkey(beforeTab(menu[i].Caption), false); });
    }
}

// Entries that open a submenu and separators do nothing. File's first entry (New) opens the
// new-document dialog, a recent-list entry opens its path, and any other entry dispatches its
// caption's command.
void MainMenu::Click(Array array, int index, const Actions& actions) const {
    try {
        const MainMenuEntry& entry = m_arrays[array][index];
        if (entry.Submenu >= 0 || entry.IsSeparator())
            return;
        if (array == File && index == 0) {
            actions.showNewDocumentDialog();
        } else if (array == FileMRU || array == ProjectMRU) {
            // Data holds the path as given, while the caption doubles each '&' (R&D.htm shows as
            // R&&D.htm), so the caption serves only when Data is empty.
            const QString path = entry.Data.isEmpty() ? entry.Caption : entry.Data;
            if (path.isEmpty())
                return;
            (array == FileMRU ? actions.openDocument : actions.openProject)(path);
        } else {
            actions.dispatch(CommandOfCaption(entry.Caption));
        }
    } catch (...) {
        // A click that fails does nothing more.
    }
}

void MainMenu::OpenViewMenu(const MainWindowState& state, bool attributePaneShown) {
    MainMenuArray& view = m_arrays[View];
    // WorkspaceView 1 to 4 checks Document Source, Design, Web View or Document Summary; any other
    // value checks none.
    for (int i = 0; i < 4; ++i)
        view[i].Checked = state.WorkspaceView == i + 1;
    // Side panes 1 to 7 map to Attributes and entries 7 to 12; for example, SidePaneView 3 checks
    // entry 8 (Projects). A shown attribute pane checks Attributes as well.
    const int paneEntries[] = {kViewAttributes, 7, 8, 9, 10, 11, 12};
    for (int pane = 1; pane <= 7; ++pane)
        view[paneEntries[pane - 1]].Checked = state.SidePaneView == pane;
    if (attributePaneShown)
        view[kViewAttributes].Checked = true;
    view[14].Checked = state.ShowSpecialCharacters;
    view[15].Checked = state.ShowSplitBrowser;
}

void MainMenu::OpenOptionsMenu(const MainWindowState& state) {
    MainMenuArray& options = m_arrays[Options];
    options[3].Checked = state.SyntaxHighlighting;
    options[4].Checked = state.WordWrap;
    options[6].Checked = state.AutoPopupTagList;
    options[7].Checked = state.AutoPopupAttributeList;
}

void MainMenu::UpdateViewCommands(int WorkspaceView) {
    const bool editing = WorkspaceView == 1 || WorkspaceView == 2;
    const bool source = WorkspaceView == 1;
    // Each array from its first entry that depends on the view to its last
    // one (a negative end counts from the array's end).
    struct Range {
        Array array;
        int first;
        // Entries left out at the array's end: Search has 11 entries, so {1, 2} covers 1 to 8 and
        // leaves the two document-switching entries as they were.
        int fromEnd;
    };
    static constexpr Range sourceRanges[] = {{Edit, 0, 0},   {Search, 1, 2}, {View, 5, 0}, {Project, 4, 0},
                                             {Insert, 0, 0}, {Tags, 0, 0},   {Tools, 4, 0}};
    // These are Undo, Cut, Copy, Paste, Delete, Select All, Indent and Unindent. The loop runs
    // after the ranges, so in design view these are enabled while the rest of Edit stays disabled.
    static constexpr int editingEdit[] = {0, 1, 2, 3, 4, 5, 9, 14, 15};
    for (const Range& range : sourceRanges) {
        MainMenuArray& menu = m_arrays[range.array];
        for (int i = range.first; i < menu.Count() - range.fromEnd; ++i) {
            if (!menu[i].IsSeparator())
                menu[i].Enabled = source;
        }
    }
    for (int i : editingEdit) {
        if (!m_arrays[Edit][i].IsSeparator())
            m_arrays[Edit][i].Enabled = editing;
    }
    m_arrays[Search][0].Enabled = editing;
    m_sourceView = source;
    // This runs last because View's range includes Attributes: it sets that entry from the stored
    // permission and the new view.
    SetAttributesEnabled(m_attributesAllowed);
}

void MainMenu::SetAttributesEnabled(bool enabled) {
    m_attributesAllowed = enabled;
    // Before BuildMenus has created entry 5, only the permission is stored; the next
    // UpdateViewCommands applies it.
    if (m_arrays[View].Count() > kViewAttributes)
        m_arrays[View][kViewAttributes].Enabled = enabled && m_sourceView;
}

void MainMenu::SetRecentList(Array list, const QStringList& paths) {
    MainMenuArray& menu = m_arrays[list];
    bool anyShown = false;
    // There are ten slots, 0 to 9: path i goes to slot i, and paths past the tenth are not shown.
    // A slot with no path or an empty one is hidden, and doubling '&' shows an ampersand as itself
    // rather than as a mnemonic.
    for (int i = 0; i < 10; ++i) {
        MainMenuEntry& entry = menu.Create(i);
        entry.Data = i < paths.size() ? paths[i] : QString();
        entry.Caption = QString(entry.Data).replace(QLatin1Char('&'), QStringLiteral("&&"));
        entry.Visible = !entry.Data.isEmpty();
        anyShown = anyShown || entry.Visible;
    }
    // Recent Documents or Recent Projects is disabled while its list shows nothing.
    m_arrays[list == FileMRU ? File : Project][2].Enabled = anyShown;
}
