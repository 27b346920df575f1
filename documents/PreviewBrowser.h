#pragma once

#include <QWidget>

// The preview browser as the main window reaches it: one instance serves the
// split-screen preview under the source editor and the whole Web View. It
// shows a page filling itself or inside a fixed viewport, and passes the
// page's navigation events on unchanged. No member reports a failure.
class PreviewBrowser : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void BrowseStop() = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    // A web address or a local file path; a file rewritten under the same
    // name is read again, never taken from a cache.
    virtual void Navigate(const QString& sURL) = 0;
    // The print dialog, then the page on the chosen printer.
    virtual void PrintContents() = 0;
    virtual void Refresh() = 0;
    // The name of the page shown (its title, else its address).
    virtual QString LocationName() const = 0;
    // 0 full size, 1 640x480, 2 800x600, 3 1024x768.
    virtual int Resolution() const = 0;
    virtual void SetResolution(int New_Resolution) = 0;
    // True: the page shows no dialog boxes of its own.
    virtual void SetSilent(bool New_Silent) = 0;

signals:
    // Setting Cancel keeps the page from going to URL.
    void BeforeNavigate2(const QString& URL, bool& Cancel);
    void DownloadBegin();
    void DownloadComplete();
    void NavigateComplete2(const QString& URL);
    // A ProgressMax of 0 or less: loading has ended.
    void ProgressChange(int Progress, int ProgressMax);
    void StatusTextChange(const QString& text);
    void TitleChange(const QString& text);
};
