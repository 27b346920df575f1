#include "documents/WizardPreviewView.h"

#include "documents/ConfinedPreviewPage.h"

#include <QEvent>
#include <QTimer>

WizardPreviewView::WizardPreviewView(QWidget* parent)
    : QWebEngineView(parent), m_page(new ConfinedPreviewPage(this)) {
    setPage(m_page);
}

QWidget* WizardPreviewView::Widget() {
    return this;
}

void WizardPreviewView::ShowFile(const QUrl& file, const QUrl& document) {
    m_asked = true;
    putBack();
    m_page->ShowFile(file, document);
}

void WizardPreviewView::ShowText(const QString& html, const QUrl& base, const QUrl& document) {
    m_asked = true;
    putBack();
    m_page->ShowText(html, base, document);
}

void WizardPreviewView::Ready() {
    if (m_readied || m_asked)
        return;
    m_readied = true;
    // The page's renderer starts in this turn, the drawing widget shows once
    // the renderer has loaded the text: each step leaves the window its turn.
    connect(m_page, &QWebEnginePage::loadFinished, this, &WizardPreviewView::showOutOfSight,
            Qt::SingleShotConnection);
    m_page->ShowText(QStringLiteral("<HTML></HTML>"), QUrl(), QUrl());
}

void WizardPreviewView::showOutOfSight() {
    QWidget* place = parentWidget();
    if (m_asked || m_place || !place || isVisible() || !isVisibleTo(place) || !window()->isVisible())
        return;
    m_place = place;
    m_placed = geometry();
    place->installEventFilter(this);
    setParent(window());
    // Above and left of the window, where no part of it is ever drawn.
    move(-width() - 1, -height() - 1);
    show();
    // The text's first frames are drawn within a few turns.
    QTimer::singleShot(500, this, &WizardPreviewView::putBack);
}

void WizardPreviewView::putBack() {
    if (!m_place)
        return;
    QWidget* place = m_place;
    m_place = nullptr;
    place->removeEventFilter(this);
    setParent(place);
    setGeometry(m_placed);
    show();
}

bool WizardPreviewView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_place && event->type() == QEvent::Show)
        putBack();
    return QWebEngineView::eventFilter(watched, event);
}
