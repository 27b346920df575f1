/*
 * Wraps one window's hook: setHWnd moves the registration in the shared table, and raiseWndProc,
 * called by the dispatch, raises WndProc with Result starting at 0 and returns what the handler
 * left there.
 */
#include "core/Subclass.h"

#include "core/SubclassTable.h"

Subclass::Subclass(QObject* parent) : QObject(parent) {}

Subclass::~Subclass() {
    // DetachSubclass does nothing when another control has taken the window over.
    if (m_hWnd)
        modSubclass::DetachSubclass(m_hWnd, this);
}

void Subclass::setMessages(int nMessage, bool bSubclass) {
    const bool listed = m_messages.contains(nMessage);
    if (bSubclass && !listed)
        m_messages.append(nMessage);
    else if (!bSubclass && listed)
        m_messages.removeOne(nMessage);
}

void Subclass::setHWnd(QObject* window) {
    if (window == m_hWnd.data())
        return;
    if (m_hWnd)
        modSubclass::DetachSubclass(m_hWnd, this);
    m_hWnd = window;
    if (window)
        modSubclass::AttachSubclass(window, this);
}

qintptr Subclass::CallWndProc(int Msg, qintptr wParam, qintptr lParam) {
    return m_hWnd ? modSubclass::CallOriginalWndProc(m_hWnd, Msg, wParam, lParam) : 0;
}

qintptr Subclass::raiseWndProc(int msg, qintptr wParam, qintptr lParam, QEvent* event) {
    // Saved and restored so that a handler which sends the same window a message, re-entering
    // here, finds its own event again afterwards.
    QEvent* outer = m_currentEvent;
    m_currentEvent = event;
    qintptr result = 0;
    // A handler's failure must not leave the window procedure: the result
    // set so far stands.
    try {
        emit WndProc(msg, wParam, lParam, result);
    } catch (...) {
    }
    m_currentEvent = outer;
    return result;
}
