#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;
class Subclass;

// The table of hooked windows behind the Subclass control, and the one
// table that gives the window-message number of each event a hooked window
// receives. Messages that have no event of their own (commands, notices,
// menu measuring and the like) travel as a MessageEvent, which a window
// handles in its event() when no hook takes it.
namespace modSubclass {

enum WindowMessage : int {
    WM_MOVE = 3,
    WM_SIZE = 5,
    WM_ACTIVATE = 6,
    WM_SETFOCUS = 7,
    WM_KILLFOCUS = 8,
    WM_ENABLE = 10,
    WM_PAINT = 15,
    WM_CLOSE = 16,
    WM_SHOWWINDOW = 24,
    WM_GETMINMAXINFO = 36,
    WM_DRAWITEM = 43,
    WM_MEASUREITEM = 44,
    WM_NOTIFY = 78,
    WM_CONTEXTMENU = 123,
    WM_NCDESTROY = 130,
    WM_KEYDOWN = 256,
    WM_KEYUP = 257,
    WM_COMMAND = 273,
    WM_SYSCOMMAND = 274,
    WM_TIMER = 275,
    WM_MOUSEMOVE = 512,
    WM_LBUTTONDOWN = 513,
    WM_LBUTTONUP = 514,
    WM_LBUTTONDBLCLK = 515,
    WM_RBUTTONDOWN = 516,
    WM_RBUTTONUP = 517,
    WM_RBUTTONDBLCLK = 518,
    WM_MBUTTONDOWN = 519,
    WM_MBUTTONUP = 520,
    WM_MBUTTONDBLCLK = 521,
    WM_MOUSEWHEEL = 522,
    WM_MOUSELEAVE = 675,
};

// Key and button state in wParam of the mouse messages.
enum MouseKeys : int { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 16 };

// A message without an event of its own, sent to a window.
class MessageEvent : public QEvent {
public:
    MessageEvent(int msg, qintptr wParam, qintptr lParam);
    static QEvent::Type eventType();

    int msg;
    qintptr wParam;
    qintptr lParam;
    qintptr result = 0;
};

// The message of an event with its wParam and lParam (keys: the virtual-key
// code in wParam; mouse: key state and the point as MAKELONG(x, y); size and move: MAKELONG of the new
// values; show and activate: 1 or 0; wheel: the delta in the high word); 0 for an event that stands for no
// message.
struct Translated {
    int msg = 0;
    qintptr wParam = 0;
    qintptr lParam = 0;
};
Translated TranslateEvent(const QEvent* event);

// Sends a message to a window and returns the result of the procedure that
// took it: the hooking control's handler when the window is hooked and the
// message listed, else the window's own event handling.
qintptr SendMessage(QObject* window, int msg, qintptr wParam = 0, qintptr lParam = 0);

// Hooks the window for the owner; an entry the window already has goes.
void AttachSubclass(QObject* window, Subclass* owner);
// Unhooks the window if, and only if, its entry belongs to the owner.
void DetachSubclass(QObject* window, Subclass* owner);
// Passes a message to the window's own processing: the event being handled
// when it is that message, otherwise a MessageEvent. 0 for a window without
// an entry.
qintptr CallOriginalWndProc(QObject* window, int msg, qintptr wParam, qintptr lParam);

// The owner of the window's entry, or null.
Subclass* OwnerOf(const QObject* window);
int EntryCount();

} // namespace modSubclass
