#include "documents/ConfinedPreviewPage.h"

#include "core/PageScriptDialogs.h"
#include "documents/PreviewFileAccess.h"

#include <QWebEngineView>

ConfinedPreviewPage::ConfinedPreviewPage(QWebEngineProfile* profile, QString dataFolder, QObject* parent)
    : QWebEnginePage(profile, parent), m_access(new PreviewFileAccess(this, std::move(dataFolder))) {
    setUrlRequestInterceptor(m_access);
}

void ConfinedPreviewPage::ShowFile(const QUrl& file, const QUrl& actsFor, const QStringList& alsoReadable) {
    m_access->Confine(file, actsFor, alsoReadable);
    if (m_file == file && url() == file) {
        triggerAction(ReloadAndBypassCache);
        return;
    }
    m_file = file;
    load(file);
}

void ConfinedPreviewPage::ShowText(const QString& html, const QUrl& base, const QUrl& actsFor,
                                   const QStringList& alsoReadable) {
    m_access->Confine(base, actsFor, alsoReadable);
    m_file.clear();
    setHtml(html, base);
}

// The program's own loads come as typed addresses (load, setHtml); whatever
// the page starts itself comes as a link, a form, a redirect or "other".
bool ConfinedPreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (!isMainFrame || type == NavigationTypeTyped)
        return true;
    return type == NavigationTypeReload && !m_file.isEmpty() && url == m_file;
}

void ConfinedPreviewPage::javaScriptAlert(const QUrl&, const QString& text) {
    modMain::ShowPageAlert(url(), text);
}

bool ConfinedPreviewPage::javaScriptConfirm(const QUrl&, const QString& text) {
    return modMain::AskPageConfirm(url(), text);
}

bool ConfinedPreviewPage::javaScriptPrompt(const QUrl&, const QString& text, const QString& value,
                                           QString* result) {
    return modMain::AskPagePrompt(QWebEngineView::forPage(this), url(), text, value, result);
}
