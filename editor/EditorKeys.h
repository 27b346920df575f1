#pragma once

#include "editor/InsertedClosers.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <functional>

class QWidget;
class RTFEditor;
class clsAttribute;
struct clsIconListBoxItem;

namespace editor {
enum class PopupKey;
}

// The source editor's own handling of the keys typed into its text box,
// before the box gets them: the completion lists of tags and attributes
// (opening, following the typed word, accepting, closing), the look of
// certain typed characters, beeps at misplaced angle brackets, the Ctrl
// shortcuts of the editor's commands and auto-indent. Keys are virtual-key
// codes with the Shift mask (1 Shift, 2 Ctrl, 4 Alt); a key code set to 0 is
// consumed.
class EditorKeys {
public:
    explicit EditorKeys(RTFEditor& editor) : e(editor) {}

    // A key pressed in the text box (`typesText`: its character `typed`
    // goes on to the box) or passed on by the pop-up list.
    void KeyDown(int& KeyCode, int Shift, QChar typed, bool typesText);
    // Whether the open list answers to the key (see RTFEditor::ListTakesKey).
    bool ListTakesKey(int KeyCode, int Shift) const;
    // A key released in the text box.
    void KeyUp(int KeyCode, int Shift);
    // The text of a key about to be inserted by the box (a character beyond
    // the first plane is two units): it takes the typing look.
    void CharacterTyped(QStringView typed);
    // The text box lost the focus to `newFocus` (null: to another window).
    void FocusLost(const QWidget* newFocus);

    // How beeps are made; tests listen here. Null restores the system beep.
    static void SetBeep(std::function<void()> beep);

private:
    // While a list is open.
    void popupKeyDown(int& KeyCode, int Shift, QChar typed, bool typesText);
    void accept(int& KeyCode);
    QString typedWord() const;
    void acceptTag(const QString& name, bool keepInsideTag);
    const clsAttribute* acceptAttribute(const clsIconListBoxItem& item);
    void moveInList(editor::PopupKey action);

    // For every key.
    bool stepsOverCloser(QChar typed);
    void editorKeys(int& KeyCode, int Shift, QChar typed);
    void controlKey(int& KeyCode);
    void autoIndent(int& KeyCode);
    void typedLessThan();
    void typedGreaterThan(int& KeyCode);
    void typedBlank(int& KeyCode);
    void typedHash();
    void setTypingColor(int entry);

    // The lists.
    void openTagList();
    void openAttributeList(bool blankInText);
    void openValueList(const clsAttribute& attribute);
    void showList(const QString& listType, bool blankInText);
    void placeList();
    bool html() const;

    static void beep();

    RTFEditor& e;
    InsertedClosers m_closers;
};
