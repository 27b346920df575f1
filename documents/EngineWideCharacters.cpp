/*
 * An application-wide event filter: a key press that types a surrogate pair into a web view's
 * keyboard widget is sent to that widget as an input method commit of the same text, and that
 * key's release is then swallowed.
 */
#include "documents/EngineWideCharacters.h"

#include "platform/ApplicationFilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWebEngineView>
#include <algorithm>

namespace {

// The engine's keyboard widget is the view's focus proxy, its child.
bool isEngineKeyboard(const QObject* watched) {
    // The watched object counts only when it is the focus proxy of its QWebEngineView parent.
    const auto* view = qobject_cast<const QWebEngineView*>(watched->parent());
    return view && view->focusProxy() == watched;
}

bool typesBeyondFirstPlane(const QKeyEvent& key) {
    const QString text = key.text();
    return std::any_of(text.cbegin(), text.cend(), [](QChar unit) { return unit.isSurrogate(); });
}

} // namespace

void EngineWideCharacters::Install() {
    platform::InstallApplicationFilterOnce<EngineWideCharacters>(
        [](QObject* application) { return new EngineWideCharacters(application); });
}

bool EngineWideCharacters::eventFilter(QObject* watched, QEvent* event) {
    // Only the release of the key last handed over is eaten, once, and m_handedKey then clears.
    if (event->type() == QEvent::KeyRelease && m_handedKey &&
        static_cast<QKeyEvent*>(event)->key() == m_handedKey && isEngineKeyboard(watched)) {
        m_handedKey = 0;
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!typesBeyondFirstPlane(*key) || !isEngineKeyboard(watched))
        return false;
    // The press itself is consumed; recording its key lets the matching release be dropped too.
    QInputMethodEvent text;
    text.setCommitString(key->text());
    QCoreApplication::sendEvent(watched, &text);
    m_handedKey = key->key();
    return true;
}
