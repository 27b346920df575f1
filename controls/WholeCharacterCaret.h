#pragma once

#include <QObject>

// Keeps the caret of every text box of the program out of the middle of a
// character. The toolkit's own steps by one character (Right, Left, their
// Shift forms, Delete) stop between the halves of an emoji that follows
// Thai, Devanagari, Khmer or Myanmar letters, so that Delete there leaves
// half of it in the text and typing splits it, and between the marks of a
// Myanmar letter. A step of more than one unit is taken here, where it ends
// at a character's start (see TextLimit::CaretStep); a step of one unit is
// left to the box.
class WholeCharacterCaret : public QObject {
    Q_OBJECT
public:
    // Watches the keys of every box of the application, once.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
