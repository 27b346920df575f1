/*
 * Wraps a web view whose page is a ConfinedPreviewPage and hands the WizardPreview requests to
 * show a file or HTML text straight to that page.
 */
#include "documents/WizardPreviewView.h"

#include "documents/ConfinedPreviewPage.h"

WizardPreviewView::WizardPreviewView(QWidget* parent)
    : QWebEngineView(parent), m_page(new ConfinedPreviewPage(this)) {
    setPage(m_page);
}

QWidget* WizardPreviewView::Widget() {
    return this;
}

void WizardPreviewView::ShowFile(const QUrl& file, const QUrl& document) {
    m_page->ShowFile(file, document);
}

void WizardPreviewView::ShowText(const QString& html, const QUrl& base, const QUrl& document) {
    m_page->ShowText(html, base, document);
}
