/*
 * Puts the preview browser on the web engine. view() makes the view and its PreviewPage on first
 * use and connects the view's load, progress, title and link-hover signals to the PreviewBrowser
 * signals. Navigate is the only method here that calls view(), so stop, back, forward, refresh,
 * print and location do nothing until a page has been asked for. PreviewPage lets the host cancel
 * main-frame navigations and hides script alerts while the browser is silent; every page shares
 * one profile without an HTTP cache.
 */
#include "documents/WebEnginePreviewBrowser.h"

#include "platform/UiSeam.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// Asks the host before each navigation of the main frame, which may cancel it.
class PreviewPage : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, WebEnginePreviewBrowser* browser)
        : QWebEnginePage(profile, browser), m_browser(browser) {}

protected:
    // Frames inside the page always load. For the main frame, the cancel flag is passed by
    // reference so a handler of BeforeNavigate2 can set it, and returning false stops the load.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (!isMainFrame)
            return true;
        bool cancel = false;
        emit m_browser->BeforeNavigate2(url.toString(), cancel);
        return !cancel;
    }
    void javaScriptAlert(const QUrl& origin, const QString& text) override {
        if (!m_browser->Silent())
            QWebEnginePage::javaScriptAlert(origin, text);
    }

private:
    WebEnginePreviewBrowser* m_browser;
};

// One profile for the previews: nothing kept on disk, no cache, so a preview
// file rewritten under the same name always shows its new text.
QWebEngineProfile* previewProfile() {
    // Made once per process and parented to the application, so it outlives every preview that
    // uses it.
    static QWebEngineProfile* profile = [] {
        auto* made = new QWebEngineProfile(qApp);
        made->setHttpCacheType(QWebEngineProfile::NoCache);
        return made;
    }();
    return profile;
}

// Example: "/tmp/a.html", or a drive path on Windows, becomes a file URL, while "example.com" goes
// through fromUserInput and gets a web scheme.
QUrl urlOf(const QString& sURL) {
    const QString trimmed = sURL.trimmed();
    if (trimmed.startsWith(u'/') || QFileInfo(trimmed).isAbsolute())
        return QUrl::fromLocalFile(trimmed);
    return QUrl::fromUserInput(trimmed);
}

} // namespace

WebEnginePreviewBrowser::WebEnginePreviewBrowser(QWidget* parent) : PreviewBrowser(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QWebEngineView* WebEnginePreviewBrowser::view() {
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("WebEngineView"));
    m_view->setPage(new PreviewPage(previewProfile(), this));
    // The view covers the whole control; resizeEvent keeps it so.
    m_view->setGeometry(rect());
    m_view->show();
    connect(m_view, &QWebEngineView::loadStarted, this, &PreviewBrowser::DownloadBegin);
    connect(m_view, &QWebEngineView::loadProgress, this,
            [this](int percent) { emit ProgressChange(percent, 100); });
    // Fires on success and failure alike; the (0,0) progress marks that no load is running.
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool) {
        emit DownloadComplete();
        emit NavigateComplete2(m_view->url().toString());
        emit ProgressChange(0, 0);
    });
    connect(m_view, &QWebEngineView::titleChanged, this, &PreviewBrowser::TitleChange);
    connect(m_view->page(), &QWebEnginePage::linkHovered, this, &PreviewBrowser::StatusTextChange);
    return m_view;
}

void WebEnginePreviewBrowser::BrowseStop() {
    if (m_view)
        m_view->stop();
}

void WebEnginePreviewBrowser::GoBack() {
    if (m_view)
        m_view->back();
}

void WebEnginePreviewBrowser::GoForward() {
    if (m_view)
        m_view->forward();
}

void WebEnginePreviewBrowser::Navigate(const QString& sURL) {
    const QUrl url = urlOf(sURL);
    // Text that yields no usable address is ignored, and no view is made for it.
    if (!url.isValid() || url.isEmpty())
        return;
    QWebEngineView* engine = view();
    // Asking again for the page already shown reloads it past any cache, so a rewritten preview
    // file shows its new text.
    if (engine->url() == url)
        engine->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
    else
        engine->load(url);
}

void WebEnginePreviewBrowser::PrintContents() {
    if (!m_view)
        return;
    // Made on the heap because printing runs after this returns; it is deleted on cancel, or by
    // the single-shot printFinished handler.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    QPrintDialog dialog(printer, this);
    if (platform::ui().execDialog(dialog) != QDialog::Accepted) {
        delete printer;
        return;
    }
    // The page prints in the background; the printer lives until it is done.
    connect(
        m_view, &QWebEngineView::printFinished, m_view, [printer](bool) { delete printer; },
        Qt::SingleShotConnection);
    m_view->print(printer);
}

void WebEnginePreviewBrowser::Refresh() {
    if (m_view)
        m_view->reload();
}

QString WebEnginePreviewBrowser::LocationName() const {
    if (!m_view)
        return QString();
    const QString title = m_view->title();
    // Falls back to the address while the page has no title; empty before any view exists.
    return title.isEmpty() ? m_view->url().toString() : title;
}

void WebEnginePreviewBrowser::resizeEvent(QResizeEvent*) {
    if (m_view)
        m_view->setGeometry(rect());
}
