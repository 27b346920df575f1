#include "documents/WizardPreviewView.h"

#include "core/ProgramPath.h"
#include "documents/ConfinedPreviewPage.h"
#include "documents/WebPageProfile.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace {

// One profile for the previews.
QWebEngineProfile* previewProfile() {
    static QWebEngineProfile* profile = MakeWebPageProfile(QCoreApplication::instance());
    return profile;
}

} // namespace

WizardPreviewView::WizardPreviewView(QWidget* parent)
    : QWebEngineView(parent),
      m_page(new ConfinedPreviewPage(previewProfile(), modMain::ProgramPath(), this)) {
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
