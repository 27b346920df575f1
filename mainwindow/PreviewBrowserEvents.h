#pragma once

#include <QObject>

class ActivityTimer;
class QComboBox;
class QLineEdit;
class QLabel;
class PreviewBrowser;
class frmMain;

// What the main window does with the preview browser's events, its address
// box and the activity picture: the status bar follows a page loading in the
// Web View (message, progress, the window's activity picture), the caption
// names the page, and every address reached is listed once in the box.
// Every handler skips a step that fails; none cancels a navigation.
class PreviewBrowserEvents : public QObject {
    Q_OBJECT
public:
    PreviewBrowserEvents(frmMain& window, ActivityTimer& activity);

    // Listens to the window's browser (again, after it was replaced).
    void Connect(PreviewBrowser& browser);

    // The address box's key handling: Enter goes to the box's text, Esc puts
    // back the text it had when it got the focus. True when the key was one
    // of them.
    bool AddressKeyPress(int KeyAscii);
    // Puts an address into the box and goes there.
    void NavigateTo(const QString& address);

    // The Web View's caption for a page.
    static QString PageCaption(const QString& page);
    // Lays the progress bar over the "Progress" panel and shows it.
    void ShowProgressBar();

    // The seven events of the browser, as the window handles them.
    void BeforeNavigate2(const QString& URL, bool& Cancel);
    void DownloadBegin();
    void DownloadComplete();
    void NavigateComplete2(const QString& URL);
    void ProgressChange(int Progress, int ProgressMax);
    void StatusTextChange(const QString& text);
    void TitleChange(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWebView() const;
    QComboBox& addressBox() const;
    static void selectAllOnEntry(QLineEdit& edit, Qt::FocusReason reason);

    frmMain& m_window;
    ActivityTimer& m_activity;
    // The box's text when it last got the focus.
    QString m_addressTag;
    QList<QMetaObject::Connection> m_connections;
};
