#pragma once

#include <QObject>

// The web engine keeps one UTF-16 unit of a key's text, so a key that types
// a character beyond the first plane (an emoji, a historic script) would put
// another character into the page, or none. An input method's text it takes
// whole, in its turn with the keys around it: such a key is handed to the
// engine as that text, in every web view of the program (Design, the Web
// View, the previews), before any view's own watch of its keys, which then
// sees it as an input method's text. The key's release goes with it.
class EngineWideCharacters : public QObject {
    Q_OBJECT
public:
    // Watches the keys of every web view of the application, once.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    int m_handedKey = 0; // the key whose text was handed over, until released
};
