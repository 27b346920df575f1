/*
 * Delivers held or redirected input to widgets by sending a clone of the event at once, and
 * decides where typed input belongs. ForKeyHold sorts events for a hold of keys, KeyReceiver picks
 * the widget a key reaches now, and BlockedByTheBox tells whether the top modal window shuts out a
 * given window.
 */
#include "platform/KeyHandOver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace platform {

void HandKeyToEditor(QWidget& editor, const QKeyEvent& key) {
    editor.setFocus(Qt::OtherFocusReason);
    HandKeyOver(editor, key);
}

// A key press sent to a widget is first offered as a shortcut, as one from
// the window system is: a copy sent, never posted, keeps that.
void HandKeyOver(QWidget& to, const QEvent& typed) {
    const std::unique_ptr<QEvent> again(typed.clone());
    QCoreApplication::sendEvent(&to, again.get());
}

HeldInput ForKeyHold(QEvent& event) {
    if (!IsTyped(event.type()))
        return HeldInput::None;
    if (event.type() != QEvent::ShortcutOverride)
        return HeldInput::Key;
    // Accepting the override tells Qt the widget wants the press, so no shortcut runs for it now.
    event.accept();
    return HeldInput::ShortcutOffer;
}

bool IsTyped(int type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod ||
           type == QEvent::ShortcutOverride;
}

QWidget* KeyReceiver(QWidget& window) {
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    // A pop-up with no focus widget of its own takes the key itself.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* focus = window.focusWidget();
    return focus ? focus : &window;
}

namespace {

QWindow* above(const QWindow* window) {
    return window->parent() ? window->parent() : window->transientParent();
}

} // namespace

bool BlockedByTheBox(const QWindow& window) {
    const QWindow* box = QGuiApplication::modalWindow();
    // No modal window, the window is the box itself, or it lies under the box (as a child or a
    // transient): nothing blocks it.
    if (!box || &window == box || box->isAncestorOf(&window, QWindow::IncludeTransients))
        return false;
    // Pop-ups (menus, lists) and tips are never blocked.
    if (window.type() == Qt::Popup || window.type() == Qt::ToolTip)
        return false;
    if (box->modality() == Qt::ApplicationModal)
        return true;
    // Only window modality is left: the box blocks the window's top-level ancestor when that
    // ancestor is in the chain of parents and transient parents above the box. For example, a box
    // transient for main window M blocks a child of M but not another top-level window.
    const QWindow* top = &window;
    while (top->parent())
        top = top->parent();
    for (const QWindow* owner = above(box); owner; owner = above(owner))
        if (owner == top)
            return true;
    return false;
}

} // namespace platform
