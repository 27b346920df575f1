/*
 * Installs a short-lived event filter on the window that waits for it to be visible and not
 * minimised, queues the work on the window's event loop, then removes and deletes itself.
 */
#include "platform/FirstActivation.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <utility>

namespace platform {

namespace {

// Parented to the window, so it is deleted with it even when the moment never comes.
class FirstActivationWatch : public QObject {
public:
    FirstActivationWatch(QWidget& window, std::function<void()> work)
        : QObject(&window), m_window(window), m_work(std::move(work)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched != &m_window || !m_work ||
            (type != QEvent::Show && type != QEvent::WindowStateChange && type != QEvent::ActivationChange) ||
            !m_window.isVisible() || m_window.isMinimized())
            return false;
        // Removed before the work is queued, so no later event queues it again.
        m_window.removeEventFilter(this);
        // The window's own handling of the event comes first.
        QMetaObject::invokeMethod(&m_window, std::exchange(m_work, nullptr), Qt::QueuedConnection);
        // deleteLater, since the filter is still running inside its own eventFilter.
        deleteLater();
        return false;
    }

private:
    QWidget& m_window;
    std::function<void()> m_work;
};

} // namespace

void AtFirstActivation(QWidget& window, std::function<void()> work) {
    new FirstActivationWatch(window, std::move(work));
}

} // namespace platform
