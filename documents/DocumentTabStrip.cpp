#include "documents/DocumentTabStrip.h"

#include <QMouseEvent>
#include <QTabBar>

DocumentTabStrip::DocumentTabStrip(QTabBar& bar) : QObject(&bar), m_bar(bar) {
    m_bar.setFocusPolicy(Qt::NoFocus);
    m_bar.setMovable(false);
    m_bar.setTabsClosable(false);
    m_bar.setUsesScrollButtons(true);
    // Captions are file names: room on either side keeps neighbours apart.
    m_bar.setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 10px; }"));
    m_bar.installEventFilter(this);
}

int DocumentTabStrip::Count() const {
    return m_bar.count();
}

int DocumentTabStrip::SelectedItem() const {
    return m_bar.count() ? m_bar.currentIndex() + 1 : 0;
}

void DocumentTabStrip::setSelectedItem(int index) {
    if (index < 1 || index > m_bar.count())
        return;
    bool cancel = false;
    emit BeforeClick(cancel);
    if (cancel)
        return;
    m_bar.setCurrentIndex(index - 1);
    emit Click();
}

namespace {

// A tab's text as the bar is given it: the bar takes "&" for the mark of a
// shortcut key, and a file name shows every "&" it holds.
QString shownAsTyped(QString caption) {
    return caption.replace(u'&', QStringLiteral("&&"));
}

} // namespace

int DocumentTabStrip::Add(const QString& caption, const QString& toolTip) {
    const int index = m_bar.addTab(shownAsTyped(caption));
    m_bar.setTabToolTip(index, toolTip);
    return index + 1;
}

void DocumentTabStrip::Remove(int index) {
    if (index >= 1 && index <= m_bar.count())
        m_bar.removeTab(index - 1);
}

void DocumentTabStrip::SetCaption(int index, const QString& caption) {
    m_bar.setTabText(index - 1, shownAsTyped(caption));
}

QString DocumentTabStrip::Caption(int index) const {
    return m_bar.tabText(index - 1).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void DocumentTabStrip::SetToolTip(int index, const QString& toolTip) {
    m_bar.setTabToolTip(index - 1, toolTip);
}

QString DocumentTabStrip::ToolTip(int index) const {
    return m_bar.tabToolTip(index - 1);
}

bool DocumentTabStrip::isEnabled() const {
    return m_bar.isEnabled();
}

void DocumentTabStrip::setEnabled(bool enabled) {
    m_bar.setEnabled(enabled);
}

bool DocumentTabStrip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_bar)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return mousePress(event);
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        return true;
    default:
        return false;
    }
}

// The bar never moves its selection itself: a press on another tab asks
// the owner first.
bool DocumentTabStrip::mousePress(const QEvent* event) {
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && m_bar.isEnabled()) {
        const int hit = m_bar.tabAt(mouse->position().toPoint());
        if (hit >= 0 && hit != m_bar.currentIndex())
            setSelectedItem(hit + 1);
    }
    return true;
}
