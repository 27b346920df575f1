#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace modSubclass {
class SubclassDispatch;
}

// Lets its owner see the messages of one window: every listed message that
// reaches the window is raised as WndProc instead of being processed; the
// handler passes it on with CallWndProc when it wants the window's normal
// processing. Messages that are not listed reach the window untouched.
class Subclass : public QObject {
    Q_OBJECT
public:
    explicit Subclass(QObject* parent = nullptr);
    ~Subclass() override;

    bool Messages(int nMessage) const { return m_messages.contains(nMessage); }
    void setMessages(int nMessage, bool bSubclass);

    // The window attached for this control; null when none. A second control
    // that attaches the same window takes it over, though this one still
    // names it; a window that is destroyed leaves its control with null.
    QObject* hWnd() const { return m_hWnd; }
    void setHWnd(QObject* window);

    qintptr CallWndProc(int Msg, qintptr wParam, qintptr lParam);

    // The event behind the message being handled (null for a message that
    // was sent without one, and for WM_NCDESTROY).
    QEvent* currentEvent() const { return m_currentEvent; }

signals:
    // Result arrives as 0; what the handler leaves there is the result of the
    // window procedure.
    void WndProc(int& Msg, qintptr& wParam, qintptr& lParam, qintptr& Result);

private:
    friend class modSubclass::SubclassDispatch;
    qintptr raiseWndProc(int msg, qintptr wParam, qintptr lParam, QEvent* event);

    QList<int> m_messages;
    QPointer<QObject> m_hWnd;
    QEvent* m_currentEvent = nullptr;
};
