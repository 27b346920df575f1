#include "documents/WizardPreviewView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace {

// Keeps a preview inside its own folder: a page may load local files that
// lie beside it or below, nothing else of the user's disk.
class OwnFolderOnly final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QUrl page = info.firstPartyUrl();
        const QUrl wanted = info.requestUrl();
        if (!wanted.isLocalFile() || !page.isLocalFile())
            return;
        const QString folder = QFileInfo(page.toLocalFile()).absolutePath() + u'/';
        if (!QFileInfo(wanted.toLocalFile()).absoluteFilePath().startsWith(folder))
            info.block(true);
    }
};

QWebEngineProfile* previewProfile() {
    static QWebEngineProfile* profile = [] {
        auto* made = new QWebEngineProfile(QCoreApplication::instance());
        made->setHttpCacheType(QWebEngineProfile::NoCache);
        made->setUrlRequestInterceptor(new OwnFolderOnly(made));
        return made;
    }();
    return profile;
}

} // namespace

WizardPreviewView::WizardPreviewView(QWidget* parent) : QWebEngineView(previewProfile(), parent) {}

QWidget* WizardPreviewView::Widget() {
    return this;
}

void WizardPreviewView::ShowFile(const QUrl& file) {
    if (m_showsFile && url() == file)
        triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
    else
        load(file);
    m_showsFile = true;
}

void WizardPreviewView::ShowText(const QString& html, const QUrl& base) {
    m_showsFile = false;
    setHtml(html, base);
}
