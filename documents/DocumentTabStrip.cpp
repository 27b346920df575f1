#include "documents/DocumentTabStrip.h"

#include <QMouseEvent>
#include <QWheelEvent>

DocumentTabStrip::DocumentTabStrip(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("tsTabStrip"));
    setFocusPolicy(Qt::NoFocus);
    setExpanding(false);
    setMovable(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDocumentMode(true);
}

void DocumentTabStrip::setSelectedItem(int index) {
    if (index < 1 || index > count())
        return;
    bool cancel = false;
    emit BeforeClick(cancel);
    if (cancel)
        return;
    setCurrentIndex(index - 1);
    emit Click();
}

int DocumentTabStrip::Add(const QString& caption, const QString& toolTip) {
    const int index = addTab(caption);
    setTabToolTip(index, toolTip);
    return index + 1;
}

void DocumentTabStrip::Remove(int index) {
    if (index < 1 || index > count())
        return;
    removeTab(index - 1);
}

void DocumentTabStrip::SetCaption(int index, const QString& caption) {
    setTabText(index - 1, caption);
}

void DocumentTabStrip::SetToolTip(int index, const QString& toolTip) {
    setTabToolTip(index - 1, toolTip);
}

void DocumentTabStrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    const int hit = tabAt(event->position().toPoint());
    if (hit >= 0 && hit != currentIndex())
        setSelectedItem(hit + 1);
    event->accept();
}

void DocumentTabStrip::wheelEvent(QWheelEvent* event) {
    event->ignore();
}
