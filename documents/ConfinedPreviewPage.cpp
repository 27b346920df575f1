/*
 * Shows a file or an HTML text through WebPageSites().Show, which returns the address this page
 * then loads. It refuses every top-frame navigation the program did not type in, except a reload
 * of the file currently shown.
 */
#include "documents/ConfinedPreviewPage.h"

#include "core/PageScriptDialogs.h"
#include "documents/SiteScheme.h"
#include "documents/WebPageProfile.h"

#include <QWebEngineView>

namespace {

QString pathOf(const QUrl& local) {
    return local.isLocalFile() ? local.toLocalFile() : QString();
}

} // namespace

ConfinedPreviewPage::ConfinedPreviewPage(QObject* parent) : QWebEnginePage(WebPageProfile(), parent) {}

void ConfinedPreviewPage::ShowFile(const QUrl& file, const QUrl& actsFor, const QStringList& alsoReadable) {
    // The same file still on show is reloaded past the engine's cache rather than registered
    // again, so changes to it on disk appear.
    if (!m_file.isEmpty() && m_filePath == file.toLocalFile() && url() == m_file) {
        triggerAction(ReloadAndBypassCache);
        return;
    }
    m_filePath = file.toLocalFile();
    m_file = WebPageSites().Show(this, m_filePath, QByteArray(), pathOf(actsFor), alsoReadable);
    load(m_file);
}

void ConfinedPreviewPage::ShowText(const QString& html, const QUrl& base, const QUrl& actsFor,
                                   const QStringList& alsoReadable) {
    QString shown = pathOf(base);
    if (shown.isEmpty() || shown.endsWith(u'/'))
        shown += QStringLiteral("~tqpreview.html");
    // With m_file empty, every reload is refused while a text is shown.
    m_file.clear();
    m_filePath.clear();
    load(WebPageSites().Show(this, shown.startsWith(u'/') ? shown : u'/' + shown, html.toUtf8(),
                             pathOf(actsFor), alsoReadable));
}

// The program's own loads come as typed addresses; whatever the page starts
// itself comes as a link, a form, a redirect or "other".
bool ConfinedPreviewPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Frames inside the page pass unchecked; only the top frame is confined.
    if (!isMainFrame || type == NavigationTypeTyped)
        return true;
    return type == NavigationTypeReload && !m_file.isEmpty() && url == m_file;
}

void ConfinedPreviewPage::javaScriptAlert(const QUrl&, const QString& text) {
    // The page's current address, not the origin the engine passes, names the source in the box.
    modMain::ShowPageAlert(url(), text);
}

bool ConfinedPreviewPage::javaScriptConfirm(const QUrl&, const QString& text) {
    return modMain::AskPageConfirm(url(), text);
}

bool ConfinedPreviewPage::javaScriptPrompt(const QUrl&, const QString& text, const QString& value,
                                           QString* result) {
    return modMain::AskPagePrompt(QWebEngineView::forPage(this), url(), text, value, result);
}
