#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class clsMenus;
class clsMenu;
class TagDatabase;

// What the two editing views show about the caret (status texts) and the
// context menus they build on a right click. Kept apart from the windows so
// that the texts and menus can be checked without one.
namespace EditorContextMenus {

// The key text bound to a command, empty when none is bound.
using HotkeyText = std::function<QString(const QString& command)>;
// A command's status on the design surface (1 disabled, 3 enabled, ...).
using CommandStatus = std::function<int(int command)>;

// "12, 5", or "12, 5 (30)" with 30 characters selected.
QString CoordsText(int row, int col, int selLength);

// The source editor's "Message" text: the kind of block the caret is in, or
// the tag at the caret with its long name and description; empty for a tag
// the database does not define.
QString SourceMessage(int context, const QString& tagName, const TagDatabase* tags);

// The design view's "Message" text: the tag with its long name and
// description, or the bare tag name when it has no definition.
QString DesignMessage(const QString& tagName, const TagDatabase* tags);

// Adds the "DT" menu of date and time texts made from `now`; texts that
// come out alike under the locale's forms are listed once.
void AddDateTimeMenu(clsMenus& menus, const QDateTime& now, const QLocale& locale);

// The source editor's context menu: menu 1, "SS" and "DT". `suggestions`
// holds the spelling suggestions for the word at the caret, or nothing when
// there is no word or the spelling engine failed: "SS" then holds the
// disabled "(None)".
void BuildSourceMenu(clsMenus& menus, const HotkeyText& hotkey, const std::optional<QStringList>& suggestions,
                     const QDateTime& now, const QLocale& locale);

// The design view's context menu: the root menu (the table items only when
// the selection lies in a table) and "DT". Only the status 1 disables an item.
void BuildDesignMenu(clsMenus& menus, const HotkeyText& hotkey, const CommandStatus& status,
                     const QDateTime& now, const QLocale& locale);

} // namespace EditorContextMenus
