/*
 * Keeps the status bar's labels in a list in the order they were added, finds them by object name,
 * and keeps the two keyboard-state panels in step with the keys through a connection to the
 * key-state watcher. Each keyboard-state panel carries its kind in a dynamic property, which is
 * how the refresh tells it from text and picture panels. Clear deletes every label, so pointers
 * returned by Add or Panel must not be used after it.
 */
#include "mainwindow/StatusPanels.h"

#include "documents/ActivityTimer.h"
#include "platform/KeyboardState.h"

#include <QLabel>
#include <QStatusBar>

namespace {

const char* const kKindProperty = "keyStateKind";

} // namespace

StatusPanels::StatusPanels(QStatusBar& bar) : m_bar(bar) {
    // The bar is the connection's context object; the destructor still disconnects it because the
    // lambda captures this.
    m_keyStates = QObject::connect(&platform::KeyStateWatcher::instance(),
                                   &platform::KeyStateWatcher::changed, &m_bar, [this] { showKeyStates(); });
}

StatusPanels::~StatusPanels() {
    QObject::disconnect(m_keyStates);
}

void StatusPanels::showKeyStates() {
    for (QLabel* panel : m_panels) {
        // Only panels added as CapsLock or InsertKey carry the property, so text and picture
        // panels are left alone.
        const QVariant kind = panel->property(kKindProperty);
        if (kind.isValid())
            panel->setEnabled(Kind(kind.toInt()) == Kind::CapsLock ? platform::CapsLockOn()
                                                                   : platform::InsertToggleOn());
    }
}

void StatusPanels::Clear() {
    for (QLabel* panel : m_panels) {
        // Each label is taken out of the bar before it is deleted, and the list is emptied
        // afterwards so that Panel and Keys find nothing.
        m_bar.removeWidget(panel);
        delete panel;
    }
    m_panels.clear();
}

QLabel* StatusPanels::Add(const QString& key, int width, Kind kind) {
    auto* panel = new QLabel(&m_bar);
    panel->setObjectName(key);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    switch (kind) {
    case Kind::CapsLock:
    case Kind::InsertKey:
        panel->setText(kind == Kind::CapsLock ? QStringLiteral("CAPS") : QStringLiteral("INS"));
        panel->setAlignment(Qt::AlignCenter);
        // The size hint is read after the caption is set, so the width fits the text, but it is
        // never narrower than 20 pixels.
        panel->setMinimumWidth(qMax(20, panel->sizeHint().width()));
        panel->setProperty(kKindProperty, int(kind));
        panel->setEnabled(kind == Kind::CapsLock ? platform::CapsLockOn() : platform::InsertToggleOn());
        break;
    case Kind::Picture:
        // Room for the activity frames from the start: the bar must not grow
        // when the first one shows, or the page in the browser above it is
        // laid out again while it loads.
        panel->setMinimumHeight(ActivityTimer::kFrameSize + 2 * panel->frameWidth());
        [[fallthrough]];
    case Kind::Text:
        if (width != Stretch)
            panel->setFixedWidth(width);
        break;
    }
    // Stretch panels get stretch factor 1 and share the room that is left over; fixed-width panels
    // get 0.
    m_bar.addWidget(panel, width == Stretch ? 1 : 0);
    panel->show();
    m_panels.append(panel);
    return panel;
}

QLabel* StatusPanels::Panel(const QString& key) const {
    // The first match wins and keys are compared exactly, so a second panel with the same key is
    // never found.
    for (QLabel* panel : m_panels)
        if (panel->objectName() == key)
            return panel;
    return nullptr;
}

QStringList StatusPanels::Keys() const {
    QStringList keys;
    for (const QLabel* panel : m_panels)
        keys << panel->objectName();
    return keys;
}

void StatusPanels::SetText(const QString& key, const QString& text) {
    if (QLabel* panel = Panel(key))
        panel->setText(text);
}
