#include "core/RunInputHold.h"

#include "core/LiveRun.h"
#include "platform/KeyHandOver.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace {

// More than a typist sends in the longest run; a key held down beyond it is refused.
constexpr std::size_t kMostKeys = 4096;

// What a modal window would keep from the windows it blocks.
bool isPointing(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The hold whose run is over and whose keys wait for the command to return.
RunInputHold* s_returning = nullptr;

} // namespace

RunInputHold::RunInputHold(std::function<void()> cancel) : m_cancel(std::move(cancel)) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            m_beneath.emplace_back(window);
    // Keys of a run just over that still wait were typed before this run's.
    if (s_returning) {
        m_keys = std::move(s_returning->m_keys);
        delete s_returning;
    }
    qApp->installEventFilter(this);
}

RunInputHold::~RunInputHold() {
    qApp->removeEventFilter(this);
    if (s_returning == this)
        s_returning = nullptr;
}

void RunInputHold::Showing(QWidget* progress) {
    m_progress = progress;
}

bool RunInputHold::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool key = platform::IsTyped(type);
    if (!m_holding || (!key && !isPointing(type)) || !watched->isWidgetType())
        return false;
    auto& widget = *static_cast<QWidget*>(watched);
    const QWidget* window = widget.window();
    if (std::none_of(m_beneath.begin(), m_beneath.end(),
                     [window](const QPointer<QWidget>& open) { return open == window; }))
        return false;
    // A key held is no shortcut beneath the run: it is handed over as typed.
    if (!key || platform::ForKeyHold(*event) == platform::HeldInput::ShortcutOffer)
        return true;
    const bool escape =
        type != QEvent::InputMethod && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (escape && m_cancel && m_progress && m_progress->isVisible()) {
        if (type == QEvent::KeyPress)
            m_cancel();
    } else {
        hold(widget, *event);
    }
    return true;
}

void RunInputHold::hold(QWidget& typedTo, const QEvent& key) {
    if (m_keys.size() >= kMostKeys) {
        if (key.type() == QEvent::KeyPress)
            QApplication::beep();
        return;
    }
    m_keys.push_back({typedTo.window(), std::unique_ptr<QEvent>(key.clone())});
}

void RunInputHold::HandOverOnceReturned() {
    m_cancel = nullptr;
    // Nothing was typed meanwhile: nothing waits for the command's end.
    if (m_keys.empty() && !s_returning) {
        handOver();
        deleteLater();
        return;
    }
    // A run inside this one has ended and its keys still wait: they were
    // typed after this run's own.
    if (s_returning) {
        std::move(s_returning->m_keys.begin(), s_returning->m_keys.end(), std::back_inserter(m_keys));
        delete s_returning;
    }
    s_returning = this;
    QTimer::singleShot(0, this, [this] {
        s_returning = nullptr;
        handOver();
        deleteLater();
    });
}

// Each key goes where the window system would have sent it had it been typed
// now: as a shortcut or access key where it makes one, else to the widget
// with its window's keyboard (or the menu an access key before it opened),
// through the filters that watch the keys there (hot keys, keys awaiting a
// view).
void RunInputHold::handOver() {
    m_holding = false;
    qApp->removeEventFilter(this);
    // The keys edit what the windows show: what an ending spared them of a
    // run in pieces goes in first, that the keys land where they were typed.
    if (!m_keys.empty())
        modMain::LiveRun::PutRestsHandedOver();
    std::vector<Held> keys;
    keys.swap(m_keys);
    bool refused = false;
    for (const Held& held : keys) {
        if (held.window)
            platform::HandKeyOver(*platform::KeyReceiver(*held.window), *held.key);
        else
            refused = refused || held.key->type() == QEvent::KeyPress;
    }
    if (refused)
        QApplication::beep();
}
