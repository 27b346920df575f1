#pragma once

#include "documents/PreviewBrowser.h"

class QLabel;

// The preview browser as the main window holds it from start-up. The web
// engine's browser behind it is made when the first page is asked for, so a
// start that never previews never starts the engine. Until then it keeps the
// settings it is given and shows nothing; the browser, once made, fills it,
// takes those settings, and its events come out of this one. When the engine
// cannot be loaded, it says so where the page would be.
class DeferredPreviewBrowser : public PreviewBrowser {
    Q_OBJECT
public:
    explicit DeferredPreviewBrowser(QWidget* parent = nullptr);

    // The browser behind this one; null until a page is asked for, and when
    // the engine cannot be loaded.
    PreviewBrowser* browser() const { return m_browser; }

    void BrowseStop() override;
    void GoBack() override;
    void GoForward() override;
    void Navigate(const QString& sURL) override;
    void PrintContents() override;
    void Refresh() override;
    QString LocationName() const override;
    int Resolution() const override;
    void SetResolution(int New_Resolution) override;
    void SetSilent(bool New_Silent) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    PreviewBrowser* made();

    PreviewBrowser* m_browser = nullptr;
    QLabel* m_notice = nullptr;
    int m_resolution = 0;
    bool m_silent = false;
};
