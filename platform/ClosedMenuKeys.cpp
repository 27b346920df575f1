/*
 * Takes each key press or release that reaches a menu no longer showing and hands it to the widget
 * holding the keyboard; a startup function installs this filter on the application object.
 */
#include "platform/ClosedMenuKeys.h"

#include "platform/KeyHandOver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

bool ClosedMenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || menu->isVisible())
        return false;
    QWidget* focus = QApplication::focusWidget();
    // Not handed back to the menu itself, where it was just caught.
    if (focus && focus != menu)
        platform::HandKeyOver(*focus, *event);
    // True even with no widget to take it, so the closed menu never acts on the key.
    return true;
}

namespace {

void installClosedMenuKeys() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new ClosedMenuKeys(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installClosedMenuKeys)
