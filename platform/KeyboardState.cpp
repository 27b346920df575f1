#include "platform/KeyboardState.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <dlfcn.h>

namespace platform {

namespace {

bool& insertToggle() {
    static bool on = false;
    return on;
}

// The X keyboard extension's indicator query, taken from the X library the display already loaded,
// so that the program links no X library itself.
using IndicatorQuery = int (*)(void* display, unsigned device, unsigned* state);

IndicatorQuery indicatorQuery() {
    static const auto query = reinterpret_cast<IndicatorQuery>(dlsym(RTLD_DEFAULT, "XkbGetIndicatorState"));
    return query;
}

} // namespace

bool CapsLockOn() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display() || !indicatorQuery())
        return false;
    constexpr unsigned kCoreKeyboard = 0x0100;
    constexpr unsigned kCapsLockIndicator = 1;
    unsigned state = 0;
    return indicatorQuery()(x11->display(), kCoreKeyboard, &state) == 0 && (state & kCapsLockIndicator);
}

bool InsertToggleOn() {
    return insertToggle();
}

KeyStateWatcher& KeyStateWatcher::instance() {
    static KeyStateWatcher* watcher = new KeyStateWatcher;
    return *watcher;
}

KeyStateWatcher::KeyStateWatcher() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        setParent(app);
        app->installEventFilter(this);
    }
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &KeyStateWatcher::changed);
}

bool KeyStateWatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // One key event reaches the filter for the window, the focus widget and each parent it is passed
    // on to; only its arrival at the focus counts.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
        watched == QGuiApplication::focusObject()) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_CapsLock) {
            if (type == QEvent::KeyPress && key->key() == Qt::Key_Insert && !key->isAutoRepeat())
                insertToggle() = !insertToggle();
            emit changed();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
