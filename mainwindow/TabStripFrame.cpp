/*
 * Wraps a QTabBar across the top of the widget, stores each tab's key as its tab data, and finds
 * tabs by a case-insensitive scan of those keys. Clicks and SelectTab both report through TabClick
 * with the stored key. The widget paints only a one-pixel frame around the display area that
 * DisplayFrame derives from the tab bar's height hint, and resizeEvent keeps the tab bar across
 * the full width.
 */
#include "mainwindow/TabStripFrame.h"

#include "controls/IconResources.h"
#include "core/modGDI.h"
#include "platform/VbError.h"

#include <QPainter>
#include <QTabBar>

TabStripFrame::TabStripFrame(QWidget* parent) : QWidget(parent), m_tabs(new QTabBar(this)) {
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setIconSize(QSize(16, 16));
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click outside every tab gives index -1 and is ignored.
        if (index >= 0)
            emit TabClick(m_tabs->tabData(index).toString());
    });
}

void TabStripFrame::AddTab(const QString& key, const QString& caption, const QString& image) {
    InsertTab(m_tabs->count(), key, caption, image);
}

void TabStripFrame::InsertTab(int position, const QString& key, const QString& caption,
                              const QString& image) {
    // insertTab returns the index it actually used, which differs from position when position is
    // out of range, so the key is stored at that index.
    const int index = image.isEmpty()
                          ? m_tabs->insertTab(position, caption)
                          : m_tabs->insertTab(position, QIcon(controls::LoadIconResource(image)), caption);
    m_tabs->setTabData(index, key);
}

void TabStripFrame::SetTabToolTip(const QString& key, const QString& toolTip) {
    const int index = indexOf(key);
    if (index >= 0)
        m_tabs->setTabToolTip(index, toolTip);
}

void TabStripFrame::RemoveTab(const QString& key) {
    const int index = indexOf(key);
    // Unlike the other key lookups, a missing key here is an error rather than nothing.
    if (index < 0)
        throw platform::VbError(35601, QStringLiteral("Element not found"));
    m_tabs->removeTab(index);
}

void TabStripFrame::SetPictureTabs(bool on) {
    // Narrow enough for seven tabs in the side pane's smallest width.
    m_tabs->setStyleSheet(on ? QStringLiteral("QTabBar::tab { width: 16px; padding: 2px; margin: 0px; }")
                             : QString());
}

void TabStripFrame::Clear() {
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
}

void TabStripFrame::SelectTab(const QString& key) {
    const int index = indexOf(key);
    if (index < 0)
        return;
    m_tabs->setCurrentIndex(index);
    // The signal is emitted even when the tab was already current, which a currentChanged signal
    // would not do.
    emit TabClick(m_tabs->tabData(index).toString());
}

int TabStripFrame::indexOf(const QString& key) const {
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toString().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QMargins TabStripFrame::DisplayFrame() const {
    // With a 24-pixel tab bar the display area starts 26 pixels down and 2 pixels in from the
    // other three sides.
    return QMargins(2, m_tabs->sizeHint().height() + 2, 2, 2);
}

void TabStripFrame::resizeEvent(QResizeEvent*) {
    m_tabs->setGeometry(0, 0, width(), m_tabs->sizeHint().height());
}

void TabStripFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Adding the 2-pixel margin back puts the frame just outside the display area: for a 24-pixel
    // tab bar its top line lies at y 24.
    const QRect area = rect().marginsRemoved(DisplayFrame()).marginsAdded(QMargins(2, 2, 2, 2));
    painter.setPen(modGDI::ToQColor(-modGDI::COLOR_BTNSHADOW));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}
