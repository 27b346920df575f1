#pragma once

#include "documents/PreviewBrowser.h"

#include <QRect>
#include <QSize>

class QScrollBar;
class QWebEngineView;
class WebPagePrinter;

// The preview browser on the web engine. The page either fills the control
// or is laid out at a fixed screen size (640x480, 800x600, 1024x768) inside
// a clipping frame, with two scroll bars that pan it when the control is
// smaller, so the author sees the page as a visitor with that screen would.
// The engine starts only when the first page is asked for, so a window that
// never previews never pays for it.
class InternalWebBrowser : public PreviewBrowser {
    Q_OBJECT
public:
    explicit InternalWebBrowser(QWidget* parent = nullptr);

    // Where the frame and the bars go for a resolution in a control of the
    // given inner size. Resolutions outside 0-3 leave everything in place.
    struct Layout {
        bool keep = false; // nothing moves
        bool barsShown = false;
        QRect frame;
        QRect hBar;
        bool hEnabled = false;
        int hMax = 0;
        QRect vBar;
        bool vEnabled = false;
        int vMax = 0;
    };
    static Layout LayoutFor(int resolution, QSize control);
    // The page's size at a resolution; an empty size for full size.
    static QSize ViewportSize(int resolution);

    void BrowseStop() override;
    void GoBack() override;
    void GoForward() override;
    void Navigate(const QString& sURL) override;
    void PrintContents() override;
    void Refresh() override;
    QString LocationName() const override;
    int Resolution() const override { return m_resolution; }
    void SetResolution(int New_Resolution) override;
    void SetSilent(bool New_Silent) override { m_silent = New_Silent; }
    bool Silent() const { return m_silent; }

    // The engine's view, made on first use.
    QWebEngineView* view();
    QWidget* frame() const { return m_frame; }
    QScrollBar* hScroll() const { return m_hScroll; }
    QScrollBar* vScroll() const { return m_vScroll; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void position();
    WebPagePrinter& pagePrinter();

    QScrollBar* m_hScroll;
    QScrollBar* m_vScroll;
    QWidget* m_frame;
    QWebEngineView* m_view = nullptr;
    WebPagePrinter* m_pagePrinter = nullptr; // the view's, made on the first print
    int m_resolution = 0;
    bool m_silent = false;
};
