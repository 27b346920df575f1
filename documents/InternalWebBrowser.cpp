/*
 * Hosts the web engine's preview page inside a clipping frame and sizes that frame and two scroll
 * bars from the chosen resolution and the control's size. layOut works out the frame and bar
 * geometry through LayoutFor, and position then places the view in the frame, moved by the bars'
 * values. The view is made only on the first navigation, and its load, title and link signals are
 * passed on to the host as PreviewBrowser's signals. Each main-frame navigation is first offered
 * to the host through BeforeNavigate2 and then checked against the page's local site. Printing
 * goes through one WebPagePrinter, made on the first print and given the view's PDF and printer
 * calls.
 */
#include "documents/InternalWebBrowser.h"

#include "core/PageScriptDialogs.h"
#include "core/ProgramPath.h"
#include "documents/PreviewFileAccess.h"
#include "documents/SiteScheme.h"
#include "documents/WebPagePrinter.h"
#include "documents/WebPageProfile.h"
#include "platform/UiSeam.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWebEngineView>

namespace {

// The bars' thickness, which is also the strip cut from the frame's width and height when they
// show.
constexpr int kBar = 16;

// Addresses go to the host as the user would type them: a local page as its
// path, anything else as the address.
QString addressOf(const QUrl& url) {
    // A site address that maps to a file gives that file's path; otherwise a local URL gives its
    // path, and anything else gives its full text.
    const QString local = WebPageSites().LocalPath(url);
    return !local.isEmpty() ? local : url.isLocalFile() ? url.toLocalFile() : url.toString();
}

// Asks the host before each navigation of the main frame, which may cancel
// it, and keeps the page's own dialog boxes away while the browser is silent.
class PreviewPage : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, InternalWebBrowser* browser)
        : QWebEnginePage(profile, browser), m_browser(browser) {}

protected:
    // A link to a page of another site goes to that page at its own site's
    // address, so it reaches its own site and not the one it was linked from;
    // a link to any other local file outside the site leads nowhere.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // Subframes load without asking the host; only the main frame is checked.
        if (!isMainFrame)
            return true;
        bool cancel = false;
        // Any slot on BeforeNavigate2 can set cancel to true, and the navigation is then refused.
        emit m_browser->BeforeNavigate2(addressOf(url), cancel);
        if (cancel)
            return false;
        const QString local = WebPageSites().LocalPath(url);
        // Non-local addresses, and pages already at their own site's address, go ahead unchanged.
        if (local.isEmpty() || WebPageSites().IsOwnAddress(url))
            return true;
        // A page with no local path of its own leads nowhere local, so the link is refused.
        if (!leadsTo(local))
            return false;
        const QUrl own = WebPageSites().AddressOf(local, url);
        // This request is refused, and the load at the target's own site address is queued to
        // start after it has been answered.
        QMetaObject::invokeMethod(
            this, [this, own] { load(own); }, Qt::QueuedConnection);
        return false;
    }
    void javaScriptAlert(const QUrl&, const QString& text) override {
        // While silent, alerts are dropped, confirms answer false and prompts are cancelled.
        if (!m_browser->Silent())
            modMain::ShowPageAlert(url(), text);
    }
    bool javaScriptConfirm(const QUrl&, const QString& text) override {
        return !m_browser->Silent() && modMain::AskPageConfirm(url(), text);
    }
    bool javaScriptPrompt(const QUrl&, const QString& text, const QString& value, QString* result) override {
        return !m_browser->Silent() && modMain::AskPagePrompt(m_browser, url(), text, value, result);
    }

private:
    // True only when the shown page is a local file and its file access allows the target.
    bool leadsTo(const QString& local) {
        const QString from = WebPageSites().LocalPath(url());
        return !from.isEmpty() && PreviewFileAccess(from, modMain::ProgramPath()).Leads(local);
    }

    InternalWebBrowser* m_browser;
};

// A local page goes to the engine at its site's address.
QUrl urlOf(const QString& sURL) {
    const QString trimmed = sURL.trimmed();
    // A leading slash or an absolute path is taken as a local file; other text goes through
    // fromUserInput, so "example.org" becomes an http address.
    if (trimmed.startsWith(u'/') || QFileInfo(trimmed).isAbsolute())
        return WebPageSites().AddressOf(trimmed);
    const QUrl url = QUrl::fromUserInput(trimmed);
    return url.isLocalFile() ? WebPageSites().AddressOf(url.toLocalFile(), url) : url;
}

QScrollBar* makeBar(Qt::Orientation orientation, QWidget* parent) {
    // Each bar stays hidden with an empty range until layOut gives it a place and a maximum.
    auto* bar = new QScrollBar(orientation, parent);
    bar->hide();
    bar->setRange(0, 0);
    bar->setSingleStep(10);
    bar->setPageStep(40);
    return bar;
}

} // namespace

InternalWebBrowser::InternalWebBrowser(QWidget* parent)
    : PreviewBrowser(parent), m_hScroll(makeBar(Qt::Horizontal, this)),
      m_vScroll(makeBar(Qt::Vertical, this)), m_frame(new QWidget(this)) {
    m_hScroll->setObjectName(QStringLiteral("HScroll"));
    m_vScroll->setObjectName(QStringLiteral("VScroll"));
    m_frame->setObjectName(QStringLiteral("picFrame"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // Dragging a bar pans the page at once, not only when it is let go.
    connect(m_hScroll, &QScrollBar::valueChanged, this, &InternalWebBrowser::position);
    connect(m_vScroll, &QScrollBar::valueChanged, this, &InternalWebBrowser::position);
    // Lays out the frame at once, before any view exists, so the first view is placed inside a
    // frame that already has its size.
    layOut();
}

QSize InternalWebBrowser::ViewportSize(int resolution) {
    // Resolution 0 and unknown values give an empty size, read as full size.
    switch (resolution) {
    case 1:
        return {640, 480};
    case 2:
        return {800, 600};
    case 3:
        return {1024, 768};
    default:
        return {};
    }
}

InternalWebBrowser::Layout InternalWebBrowser::LayoutFor(int resolution, QSize control) {
    Layout layout;
    if (resolution < 0 || resolution > 3) {
        layout.keep = true;
        return layout;
    }
    const int W = control.width();
    const int H = control.height();
    const QSize viewport = ViewportSize(resolution);
    // Example: resolution 2 in a 900x700 control is small enough (900 < 800 fails, but 700 < 600
    // fails too), so the frame fills the control and no bars show.
    if (resolution == 0 || (W >= viewport.width() && H >= viewport.height())) {
        layout.frame = QRect(0, 0, W, H);
        return layout;
    }
    // The horizontal bar stops one pixel short of the vertical one.
    layout.barsShown = true;
    // Example: resolution 1 (640x480) in a 600x500 control: hBar is (0,484,583,16), enabled, with
    // hMax 640-584 = 56; vBar is disabled because 484 >= 480; the frame is 584x484.
    layout.hBar = QRect(0, H - kBar, W - 17, kBar);
    layout.hEnabled = W - kBar < viewport.width();
    layout.hMax = layout.hEnabled ? viewport.width() - (W - kBar) : 0;
    layout.vBar = QRect(W - 17, 0, kBar, H - kBar);
    layout.vEnabled = H - kBar < viewport.height();
    layout.vMax = layout.vEnabled ? viewport.height() - (H - kBar) : 0;
    layout.frame = QRect(0, 0, W - kBar, H - kBar);
    return layout;
}

void InternalWebBrowser::layOut() {
    const Layout layout = LayoutFor(m_resolution, contentsRect().size());
    if (layout.keep)
        return;
    // Bars are hidden whenever the frame fills the control, so their values then stop counting in
    // position.
    m_hScroll->setVisible(layout.barsShown);
    m_vScroll->setVisible(layout.barsShown);
    if (layout.barsShown) {
        m_hScroll->setGeometry(layout.hBar);
        m_hScroll->setEnabled(layout.hEnabled);
        m_hScroll->setMaximum(layout.hMax); // lowers a position above it
        m_vScroll->setGeometry(layout.vBar);
        m_vScroll->setEnabled(layout.vEnabled);
        m_vScroll->setMaximum(layout.vMax);
    }
    m_frame->setGeometry(layout.frame);
    position();
}

void InternalWebBrowser::position() {
    // With no view yet there is nothing to place; unknown resolutions leave it where it is.
    if (!m_view || m_resolution < 0 || m_resolution > 3)
        return;
    if (m_resolution == 0) {
        m_view->setGeometry(m_frame->rect());
        return;
    }
    // The bars' positions count only while they are shown: a control grown
    // past the viewport shows the page from its top left corner.
    const bool panned = m_hScroll->isVisibleTo(this);
    // The view is moved left and up by the bars' values; the frame clips whatever lies outside it.
    const QPoint at = panned ? QPoint(-m_hScroll->value(), -m_vScroll->value()) : QPoint();
    m_view->setGeometry(QRect(at, ViewportSize(m_resolution)));
}

void InternalWebBrowser::SetResolution(int New_Resolution) {
    m_resolution = New_Resolution;
    // Starting a new resolution at the top left; each setValue also calls position through the
    // valueChanged connection.
    m_hScroll->setValue(0);
    m_vScroll->setValue(0);
    layOut();
}

QWebEngineView* InternalWebBrowser::view() {
    if (m_view)
        return m_view;
    // Parented to the frame, so the frame both clips and carries the fixed-size view.
    m_view = new QWebEngineView(m_frame);
    m_view->setObjectName(QStringLiteral("WebEngineView"));
    m_view->setPage(new PreviewPage(WebPageProfile(), this));
    position();
    m_view->show();
    connect(m_view, &QWebEngineView::loadStarted, this, &PreviewBrowser::DownloadBegin);
    connect(m_view, &QWebEngineView::loadProgress, this,
            [this](int percent) { emit ProgressChange(percent, 100); });
    // Every finished load, successful or not, ends the host's download and resets its progress.
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool) {
        emit DownloadComplete();
        emit NavigateComplete2(addressOf(m_view->url()));
        emit ProgressChange(0, 0);
    });
    connect(m_view, &QWebEngineView::titleChanged, this, &PreviewBrowser::TitleChange);
    connect(m_view->page(), &QWebEnginePage::linkHovered, this, &PreviewBrowser::StatusTextChange);
    return m_view;
}

void InternalWebBrowser::BrowseStop() {
    if (m_view)
        m_view->stop();
}

void InternalWebBrowser::GoBack() {
    if (m_view)
        m_view->back();
}

void InternalWebBrowser::GoForward() {
    if (m_view)
        m_view->forward();
}

void InternalWebBrowser::Navigate(const QString& sURL) {
    const QUrl url = urlOf(sURL);
    if (!url.isValid() || url.isEmpty())
        return;
    QWebEngineView* engine = view();
    // Asking again for the address already shown reloads it past the cache instead of loading the
    // same URL.
    if (engine->url() == url)
        engine->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
    else
        engine->load(url);
}

void InternalWebBrowser::PrintContents() {
    if (!m_view)
        return;
    // The printer is created only when the dialog is offered and is handed to the page printer,
    // which owns it from then on.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), this);
    if (platform::ui().execDialog(dialog) != QDialog::Accepted)
        return;
    pagePrinter().Print(std::move(printer));
}

WebPagePrinter& InternalWebBrowser::pagePrinter() {
    // Made once and reused; PrintContents calls this only after m_view exists, so the captured
    // view is set.
    if (m_pagePrinter)
        return *m_pagePrinter;
    WebPagePrinter::Engine engine;
    engine.printToPdf = [view = m_view](const QPageLayout& layout, const QPageRanges& ranges,
                                        std::function<void(const QByteArray&)> done) {
        view->page()->printToPdf(done, layout, ranges);
    };
    // The printer lives until the view says the page is printed.
    engine.printToPrinter = [view = m_view](QPrinter& printer, std::function<void(bool)> done) {
        // A single-shot connection, so each print's done callback runs once, for that print only.
        connect(view, &QWebEngineView::printFinished, view, done, Qt::SingleShotConnection);
        view->print(&printer);
    };
    // Parented to the view, so it lives as long as the view does.
    m_pagePrinter = new WebPagePrinter(std::move(engine), m_view);
    return *m_pagePrinter;
}

void InternalWebBrowser::Refresh() {
    if (m_view)
        m_view->reload();
}

QString InternalWebBrowser::LocationName() const {
    if (!m_view)
        return QString();
    const QString title = m_view->title();
    // A page without a title is named by its address, in the form addressOf gives.
    return title.isEmpty() ? addressOf(m_view->url()) : title;
}

void InternalWebBrowser::resizeEvent(QResizeEvent*) {
    // Each resize recomputes the bars and the frame, then places the view again.
    layOut();
}
