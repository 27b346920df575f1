/*
 * Puts off creating the web engine's preview browser until Navigate first asks for a page. made()
 * then builds the browser as a child filling this widget, forwards its signals and replays the
 * stored resolution and silent setting. When the engine's makers cannot be had, it shows a
 * centred, wrapped notice with the loader's error in the browser's place. Other calls forward to
 * an existing browser or do nothing.
 */
#include "documents/DeferredPreviewBrowser.h"

#include "core/WebEngineModule.h"
#include "core/WebSurfaceMakers.h"

#include <QLabel>

DeferredPreviewBrowser::DeferredPreviewBrowser(QWidget* parent) : PreviewBrowser(parent) {}

PreviewBrowser* DeferredPreviewBrowser::made() {
    // A failure is final: once the notice exists, made() returns null without retrying, so
    // Navigate does nothing from then on.
    if (m_browser || m_notice)
        return m_browser;
    QString error;
    const WebSurfaceMakers* makers = WebEngineModule::Makers(&error);
    if (!makers) {
        m_notice = new QLabel(
            tr("The preview is not available: the web engine could not be loaded (%1).").arg(error), this);
        m_notice->setWordWrap(true);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setGeometry(rect());
        m_notice->show();
        return nullptr;
    }
    m_browser = makers->browser(this);
    m_browser->setGeometry(rect());
    setFocusProxy(m_browser);
    // Connected before the settings are applied, so any signal the browser emits while taking them
    // already comes out of this widget.
    connect(m_browser, &PreviewBrowser::BeforeNavigate2, this, &PreviewBrowser::BeforeNavigate2);
    connect(m_browser, &PreviewBrowser::DownloadBegin, this, &PreviewBrowser::DownloadBegin);
    connect(m_browser, &PreviewBrowser::DownloadComplete, this, &PreviewBrowser::DownloadComplete);
    connect(m_browser, &PreviewBrowser::NavigateComplete2, this, &PreviewBrowser::NavigateComplete2);
    connect(m_browser, &PreviewBrowser::ProgressChange, this, &PreviewBrowser::ProgressChange);
    connect(m_browser, &PreviewBrowser::StatusTextChange, this, &PreviewBrowser::StatusTextChange);
    connect(m_browser, &PreviewBrowser::TitleChange, this, &PreviewBrowser::TitleChange);
    m_browser->SetResolution(m_resolution);
    m_browser->SetSilent(m_silent);
    m_browser->show();
    return m_browser;
}

// Whichever child exists, browser or notice, is kept covering the whole widget.
void DeferredPreviewBrowser::resizeEvent(QResizeEvent*) {
    if (m_browser)
        m_browser->setGeometry(rect());
    if (m_notice)
        m_notice->setGeometry(rect());
}

void DeferredPreviewBrowser::BrowseStop() {
    if (m_browser)
        m_browser->BrowseStop();
}

void DeferredPreviewBrowser::GoBack() {
    if (m_browser)
        m_browser->GoBack();
}

void DeferredPreviewBrowser::GoForward() {
    if (m_browser)
        m_browser->GoForward();
}

void DeferredPreviewBrowser::Navigate(const QString& sURL) {
    if (PreviewBrowser* browser = made())
        browser->Navigate(sURL);
}

void DeferredPreviewBrowser::PrintContents() {
    if (m_browser)
        m_browser->PrintContents();
}

void DeferredPreviewBrowser::Refresh() {
    if (m_browser)
        m_browser->Refresh();
}

QString DeferredPreviewBrowser::LocationName() const {
    return m_browser ? m_browser->LocationName() : QString();
}

int DeferredPreviewBrowser::Resolution() const {
    // This is the stored value until the browser exists, and the browser's own answer after.
    return m_browser ? m_browser->Resolution() : m_resolution;
}

void DeferredPreviewBrowser::SetResolution(int New_Resolution) {
    m_resolution = New_Resolution;
    if (m_browser)
        m_browser->SetResolution(New_Resolution);
}

// Silent has no getter here; the stored value serves only the replay in made().
void DeferredPreviewBrowser::SetSilent(bool New_Silent) {
    m_silent = New_Silent;
    if (m_browser)
        m_browser->SetSilent(New_Silent);
}
