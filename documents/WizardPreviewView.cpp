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
    m_readied = true;
    putBack();
    m_page->ShowFile(file, document);
}

void WizardPreviewView::ShowText(const QString& html, const QUrl& base, const QUrl& document) {
    m_readied = true;
    putBack();
    m_page->ShowText(html, base, document);
}

void WizardPreviewView::Ready() {
    if (m_readied)
        return;
    m_readied = true;
    // The page's renderer starts in this turn, the drawing widget shows in a
    // later one: each step leaves the window its turn.
    m_page->ShowText(QStringLiteral("<HTML></HTML>"), QUrl(), QUrl());
    QTimer::singleShot(0, this, &WizardPreviewView::showOutOfSight);
}

void WizardPreviewView::showOutOfSight() {
    QWidget* place = parentWidget();
    if (!place || isVisible() || !isVisibleTo(place) || !window()->isVisible())
        return;
    m_place = place;
    m_placed = geometry();
    place->installEventFilter(this);
    setParent(window());
    // Above and left of the window, where no part of it is ever drawn.
    move(-width() - 1, -height() - 1);
    show();
    // Once the empty page has loaded, its first frames need a few turns more.
    connect(
        this, &QWebEngineView::loadFinished, this,
        [this] { QTimer::singleShot(250, this, &WizardPreviewView::putBack); }, Qt::SingleShotConnection);
    QTimer::singleShot(5000, this, &WizardPreviewView::putBack);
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
