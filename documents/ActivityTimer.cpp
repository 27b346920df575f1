/*
 * Animates a status-bar label: a QTimer firing every 250 ms asks the view callback which view is
 * current. Only in views 3 and 4 does it advance the label's frame name, kept in its "tag"
 * property, and show that frame's image scaled to kFrameSize.
 */
#include "documents/ActivityTimer.h"

#include "core/ProgramPath.h"

#include <QLabel>
#include <QPixmap>

namespace {
const char* const kFrame = "tag";
}

ActivityTimer::ActivityTimer(std::function<int()> view, std::function<QLabel*()> panel, QObject* parent)
    : QObject(parent), m_view(std::move(view)), m_panel(std::move(panel)) {
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &ActivityTimer::Tick);
}

void ActivityTimer::Start() {
    m_timer.start();
}

void ActivityTimer::Stop() {
    m_timer.stop();
    if (QLabel* panel = m_panel ? m_panel() : nullptr) {
        panel->clear();
        panel->setProperty(kFrame, QString());
    }
}

// The cycle is first, first2, first3, first4, then first again; any other current name restarts at
// first, such as the empty name Stop leaves or a frame of the other view ("web3" with first
// "preview" gives "preview").
QString ActivityTimer::NextFrame(const QString& first, const QString& current) {
    if (current == first)
        return first + u'2';
    if (current == first + u'2')
        return first + u'3';
    if (current == first + u'3')
        return first + u'4';
    return first;
}

void ActivityTimer::Tick() {
    const int view = m_view ? m_view() : 0;
    QLabel* panel = m_panel ? m_panel() : nullptr;
    if (!panel || (view != 3 && view != 4))
        return;
    const QString first = view == 3 ? QStringLiteral("web") : QStringLiteral("preview");
    const QString frame = NextFrame(first, panel->property(kFrame).toString());
    panel->setProperty(kFrame, frame);
    panel->setPixmap(QPixmap(modMain::ImageFile(frame))
                         .scaled(kFrameSize, kFrameSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
