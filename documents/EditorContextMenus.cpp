/*
 * Builds the caret status texts and the right-click menus of the source editor and the design
 * view. The menus come from static item tables through addItems, which turns an item with an empty
 * caption into a separator and disables an item only when its design command's status is 1.
 * BuildSourceMenu and BuildDesignMenu each clear the menus, add the root menu, then the named
 * menus "SS" and "DT" whose keys the root's items carry.
 */
#include "documents/EditorContextMenus.h"

#include "core/clsMenu.h"
#include "core/clsMenus.h"
#include "editor/clsTag.h"
#include "mainwindow/TagDatabase.h"

namespace EditorContextMenus {
namespace {

// Passed as the caption of every separator item.
const QString kSeparator = QStringLiteral("-");

struct CommandItem {
    const char* key;
    const char* caption;
    const char* image;
    int command; // the design command whose status 1 disables the item; 0 none
};

// Items with an empty caption are separators keyed by `key`.
// The document commands both menus begin with.
const CommandItem kDocumentItems[] = {
    {"New", "&New", "new", 0}, {"Open", "&Open", "open", 0}, {"Close", "C&lose", "", 0},
    {"Bar1", "", "", 0},       {"Save", "&Save", "save", 0}, {"Bar2", "", "", 0},
};

// Each key is also what hotkey is asked about for the item's shortcut text.
const CommandItem kSourceItems[] = {
    {"Cut", "Cu&t", "cut", 0},
    {"Copy", "&Copy", "copy", 0},
    {"Paste", "&Paste", "paste", 0},
    {"Delete", "&Delete", "delete", 0},
    {"Bar3", "", "", 0},
    {"Select Current Tag", "Select Current Ta&g", "", 0},
    {"Select Current Tag Block", "Select Current Tag &Block", "", 0},
    {"Select All", "Select &All", "", 0},
    {"Bar4", "", "", 0},
};

// Bar3 and Bar4 reuse the source table's keys; the two tables never share a menu, since each build
// clears the menus first.
const CommandItem kDesignItems[] = {
    {"Undo", "&Undo", "undo", 5049},
    {"Redo", "R&edo", "redo", 5033},
    {"Bar3", "", "", 0},
    {"Cut", "Cu&t", "cut", 5003},
    {"Copy", "&Copy", "copy", 5002},
    {"Paste", "&Paste", "paste", 5032},
    {"Delete", "&Delete", "delete", 5004},
    {"Bar4", "", "", 0},
    {"Select All", "Select &All", "", 5035},
    {"Bar5", "", "", 0},
    {"Anchor", "Anc&hor...", "anchor", 5016},
    // The design toolbar runs the font dialog under this name; the item
    // carries it so that choosing it opens that dialog.
    {"Font Change", "&Font...", "fonts", 5009},
    {"Bar6", "", "", 0},
};

const CommandItem kDesignTableItems[] = {
    {"Insert Row", "Insert Row", "insertrow", 5021},
    {"Insert Column", "Insert Column", "insertcolumn", 5020},
    {"Bar7", "", "", 0},
    {"Delete Rows", "Delete Rows", "deleterow", 5007},
    {"Delete Columns", "Delete Columns", "deletecolumn", 5006},
    {"Bar8", "", "", 0},
};

template <std::size_t N>
void addItems(clsMenu& menu, const CommandItem (&items)[N], const HotkeyText& hotkey,
              const CommandStatus& status = nullptr) {
    for (const CommandItem& item : items) {
        const QString key = QString::fromLatin1(item.key);
        // A separator uses only its key: no hotkey is looked up and no status asked.
        if (!*item.caption) {
            menu.Add(key, kSeparator);
            continue;
        }
        // With no status function (the source menu) or a command id of 0 the item stays enabled;
        // any status but 1, 0 included, leaves it enabled.
        const bool disabled = item.command && status && status(item.command) == 1;
        menu.Add(key, QString::fromLatin1(item.caption), hotkey(key), QString::fromLatin1(item.image), false,
                 false, disabled);
    }
}

// The name, then the tag's long name in parentheses, a dash and its description; the name keeps a
// leading slash when the tag was found without it.
QString describe(const QString& name, const clsTag& tag) {
    return name + QStringLiteral(" (") + tag.LongName + QStringLiteral(") - ") + tag.Desc;
}

} // namespace

QString CoordsText(int row, int col, int selLength) {
    QString text = QString::number(row) + QStringLiteral(", ") + QString::number(col);
    // A selection length of zero or less adds no parenthesis.
    if (selLength > 0)
        text += QStringLiteral(" (") + QString::number(selLength) + u')';
    return text;
}

QString SourceMessage(int context, const QString& tagName, const TagDatabase* tags) {
    // The block contexts win over any tag at the caret; every other value, 0 included, falls
    // through to the tag lookup.
    switch (context) {
    case 4:
        return QStringLiteral("(In Comment)");
    case 8:
        return QStringLiteral("(In Style Specification)");
    case 16:
        return QStringLiteral("(In Script Code Block)");
    case 32:
        return QStringLiteral("(In ASP Code Block)");
    default:
        break;
    }
    // No tag at the caret, or no tag database, gives an empty message.
    if (tagName.isEmpty() || !tags)
        return QString();
    if (const clsTag* tag = tags->TagDefinitions.Item(tagName))
        return describe(tagName, *tag);
    // A closing tag such as "/p" is looked up without its slash but shown with it.
    if (tagName.startsWith(u'/')) {
        if (const clsTag* tag = tags->TagDefinitions.Item(tagName.mid(1)))
            return describe(tagName, *tag);
    }
    return QString();
}

QString DesignMessage(const QString& tagName, const TagDatabase* tags) {
    // The database is asked only for a non-empty name; otherwise the bare name, even an empty one,
    // is returned.
    const clsTag* tag = tags && !tagName.isEmpty() ? tags->TagDefinitions.Item(tagName) : nullptr;
    return tag ? describe(tagName, *tag) : tagName;
}

void AddDateTimeMenu(clsMenus& menus, const QDateTime& now, const QLocale& locale) {
    const std::shared_ptr<clsMenu> menu = menus.Add(QStringLiteral("DT"));
    // A null menu from clsMenus::Add leaves the date and time items out.
    if (!menu)
        return;
    const QDate date = now.date();
    const QTime time = now.time();
    const QString shortDate = locale.toString(date, QLocale::ShortFormat);
    const QString longDate = locale.toString(date, QStringLiteral("dddd, MMMM d, yyyy"));
    const QString monthDate = locale.toString(date, QStringLiteral("MMMM d, yyyy"));
    const QString time24 = locale.toString(time, QStringLiteral("H:mm:ss"));
    // Empty entries become separators; every other item's key is "DT:" followed by its text, so
    // the key carries the text to insert.
    const QStringList texts = {
        shortDate + QStringLiteral(" at ") + time24,
        longDate + QStringLiteral(" at ") + time24,
        locale.toString(date, QStringLiteral("MM/dd/yyyy")) + u' ' +
            locale.toString(time, QStringLiteral("HH:mm:ss")),
        QString(),
        shortDate,
        monthDate,
        longDate,
        QString(),
        time24,
    };
    // Separators are numbered from 30 up (Bar30, Bar31), apart from the Bar keys the root menus
    // use.
    int bar = 30;
    for (const QString& text : texts) {
        if (text.isEmpty())
            menu->Add(QStringLiteral("Bar") + QString::number(bar++), kSeparator);
        else
            menu->Add(QStringLiteral("DT:") + text, text);
    }
}

void BuildSourceMenu(clsMenus& menus, const HotkeyText& hotkey, const std::optional<QStringList>& suggestions,
                     const QDateTime& now, const QLocale& locale) {
    // Every right click rebuilds all the menus from nothing.
    menus.Clear();
    const std::shared_ptr<clsMenu> root = menus.Add();
    addItems(*root, kDocumentItems, hotkey);
    addItems(*root, kSourceItems, hotkey);
    // The trailing "SS" matches the key of the spelling menu added below, as "DT" matches the menu
    // AddDateTimeMenu adds.
    root->Add(QStringLiteral("SS"), QStringLiteral("Spelling Suggestions"), QString(), QString(), false,
              false, false, QStringLiteral("SS"));
    root->Add(QStringLiteral("DT"), QStringLiteral("Insert Date/Time"), QString(), QString(), false, false,
              false, QStringLiteral("DT"));
    root->Add(QStringLiteral("Bar5"), kSeparator);
    const QString refresh = QStringLiteral("Refresh Syntax Highlighting");
    root->Add(refresh, QStringLiteral("&Refresh Syntax Highlighting"), hotkey(refresh),
              QStringLiteral("colortags"));

    const std::shared_ptr<clsMenu> spelling = menus.Add(QStringLiteral("SS"));
    if (suggestions) {
        // An empty suggestion would replace the word by nothing.
        for (int i = 0; i < suggestions->size() && i < 10; ++i) {
            if (!suggestions->at(i).isEmpty())
                spelling->Add(QStringLiteral("SS:") + suggestions->at(i), suggestions->at(i));
        }
    }
    // Reached with no suggestions, with nullopt from a failed engine, or with only empty ones: the
    // menu then holds one disabled "(None)" item.
    if (spelling->Count() == 0)
        spelling->Add(QStringLiteral("SS:(None)"), QStringLiteral("(None)"), QString(), QString(), false,
                      false, true);
    AddDateTimeMenu(menus, now, locale);
}

void BuildDesignMenu(clsMenus& menus, const HotkeyText& hotkey, const CommandStatus& status,
                     const QDateTime& now, const QLocale& locale) {
    menus.Clear();
    const std::shared_ptr<clsMenu> root = menus.Add();
    addItems(*root, kDocumentItems, hotkey);
    addItems(*root, kDesignItems, hotkey, status);
    // 5021 is the Insert Row item's command; a status of 3 or more there adds the whole table
    // block, each item still disabled by its own status 1.
    if (status(5021) >= 3)
        addItems(*root, kDesignTableItems, hotkey, status);
    // The design menu has no spelling menu; only "DT" hangs off its root.
    root->Add(QStringLiteral("DT"), QStringLiteral("Insert Date/Time"), QString(), QString(), false, false,
              false, QStringLiteral("DT"));
    AddDateTimeMenu(menus, now, locale);
}

} // namespace EditorContextMenus
