#pragma once

#include "documents/PreviewBrowser.h"

class QWebEngineView;

// The preview browser on the web engine: the page fills the control. The
// engine starts only when the first page is asked for, so a window that
// never previews never pays for it. The emulated screen sizes are kept as
// set but not drawn: the page always fills the control.
class WebEnginePreviewBrowser : public PreviewBrowser {
    Q_OBJECT
public:
    explicit WebEnginePreviewBrowser(QWidget* parent = nullptr);

    void BrowseStop() override;
    void GoBack() override;
    void GoForward() override;
    void Navigate(const QString& sURL) override;
    void PrintContents() override;
    void Refresh() override;
    QString LocationName() const override;
    int Resolution() const override { return m_resolution; }
    void SetResolution(int New_Resolution) override { m_resolution = New_Resolution; }
    void SetSilent(bool New_Silent) override { m_silent = New_Silent; }
    bool Silent() const { return m_silent; }

    // The engine's view, made on first use.
    QWebEngineView* view();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEngineView* m_view = nullptr;
    int m_resolution = 0;
    bool m_silent = false;
};
