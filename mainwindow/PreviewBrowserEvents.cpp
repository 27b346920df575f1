/*
 * Connects a PreviewBrowser's signals to the main window. Navigation and download events start and
 * stop the activity timer. Progress, status text and title are shown only while the workspace is
 * in Web View, and each address reached is added to the address box once. Connect removes earlier
 * connections before wiring a browser, so one browser at a time feeds the window. The object also
 * filters the address box and its line edit: on focus it keeps the text and selects it, Return
 * navigates to the typed address and Escape restores the kept text. NavigateTo goes through the
 * same Return path.
 */
#include "mainwindow/PreviewBrowserEvents.h"

#include "documents/ActivityTimer.h"
#include "documents/PreviewBrowser.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/StageSteps.h"
#include "mainwindow/WorkspaceViews.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

using mainwindow::StageSteps;

namespace {

// This is the WorkspaceView value of Web View.
constexpr int kWebView = 3;

} // namespace

// The window is the parent, so this object is deleted with the window.
PreviewBrowserEvents::PreviewBrowserEvents(frmMain& window, ActivityTimer& activity)
    : QObject(&window), m_window(window), m_activity(activity) {
    // Keys typed on the keyboard reach the box, which hands them to its line
    // edit directly, past the edit's own filters: both are watched.
    addressBox().installEventFilter(this);
    if (QLineEdit* edit = addressBox().lineEdit())
        edit->installEventFilter(this);
}

QComboBox& PreviewBrowserEvents::addressBox() const {
    return *m_window.controls()->cboURL;
}

void PreviewBrowserEvents::Connect(PreviewBrowser& browser) {
    // Removing the old connections first keeps a previous browser from still updating the window.
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    using B = PreviewBrowser;
    using E = PreviewBrowserEvents;
    // BeforeNavigate2 is connected directly, so its slot runs while the signal is being sent. The
    // other signals use the default connection.
    m_connections = {connect(&browser, &B::BeforeNavigate2, this, &E::BeforeNavigate2, Qt::DirectConnection),
                     connect(&browser, &B::DownloadBegin, this, &E::DownloadBegin),
                     connect(&browser, &B::DownloadComplete, this, &E::DownloadComplete),
                     connect(&browser, &B::NavigateComplete2, this, &E::NavigateComplete2),
                     connect(&browser, &B::ProgressChange, this, &E::ProgressChange),
                     connect(&browser, &B::StatusTextChange, this, &E::StatusTextChange),
                     connect(&browser, &B::TitleChange, this, &E::TitleChange)};
}

bool PreviewBrowserEvents::inWebView() const {
    return m_window.seams().state.WorkspaceView == kWebView;
}

void PreviewBrowserEvents::ShowProgressBar() {
    QProgressBar& progress = *m_window.pbProgress();
    // Without a "Progress" panel the bar is not placed or shown.
    const QLabel* panel = m_window.views().Panels().Panel(QStringLiteral("Progress"));
    if (!panel)
        return;
    QStatusBar& bar = *m_window.sbStatusBar();
    // The layout is brought up to date first, so the panel's position reflects the current panel
    // sizes.
    bar.layout()->activate();
    const QPoint at = panel->mapTo(&m_window, QPoint(2, 0));
    // The bar sits 2 pixels inside the panel's left edge and 3 pixels below the top of the status
    // bar.
    progress.move(at.x(), bar.mapTo(&m_window, QPoint(0, 3)).y());
    progress.raise();
    progress.show();
}

void PreviewBrowserEvents::BeforeNavigate2(const QString&, bool&) {
    m_activity.Start();
}

void PreviewBrowserEvents::DownloadBegin() {
    m_activity.Start();
}

// Stopping also takes the picture off the "Image" panel.
void PreviewBrowserEvents::DownloadComplete() {
    m_activity.Stop();
}

void PreviewBrowserEvents::NavigateComplete2(const QString& URL) {
    QComboBox& box = addressBox();
    box.setEditText(URL);
    const QString reached = URL.trimmed();
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).trimmed().compare(reached, Qt::CaseInsensitive) == 0)
            return;
    box.addItem(URL);
    // Adding the first entry would otherwise replace the text just set.
    box.setEditText(URL);
}

void PreviewBrowserEvents::ProgressChange(int Progress, int ProgressMax) {
    if (!inWebView())
        return;
    QProgressBar& progress = *m_window.pbProgress();
    // A maximum of zero or less hides and clears the bar, and it also avoids dividing by zero
    // below.
    if (ProgressMax <= 0) {
        progress.setValue(0);
        progress.hide();
        return;
    }
    if (progress.isHidden())
        ShowProgressBar();
    // The product is taken in 64 bits so that large byte counts cannot overflow. For example, 50
    // of 200 gives 25; a result outside the bar's range, such as 150, is ignored.
    const qint64 percent = qint64(Progress) * 100 / ProgressMax;
    if (percent >= progress.minimum() && percent <= progress.maximum())
        progress.setValue(int(percent));
}

void PreviewBrowserEvents::StatusTextChange(const QString& text) {
    if (inWebView())
        m_window.views().Panels().SetText(QStringLiteral("Message"), text);
}

// The page title goes in square brackets after the program title.
QString PreviewBrowserEvents::PageCaption(const QString& page) {
    return platform::programTitle() + QStringLiteral(" - [") + page + u']';
}

void PreviewBrowserEvents::TitleChange(const QString& text) {
    if (inWebView())
        m_window.setWindowTitle(PageCaption(text));
}

bool PreviewBrowserEvents::AddressKeyPress(int KeyAscii) {
    // Only 13 (Return) and 27 (Escape) are handled; returning true tells the filter to consume the
    // key.
    if (KeyAscii != 13 && KeyAscii != 27)
        return false;
    StageSteps steps(m_window.seams().report);
    QComboBox& box = addressBox();
    if (KeyAscii == 13)
        steps([&] { m_window.views().Browser().Navigate(box.currentText()); });
    else
        steps([&] { box.setEditText(m_addressTag); });
    return true;
}

void PreviewBrowserEvents::NavigateTo(const QString& address) {
    addressBox().setEditText(address);
    // This reuses the Return path, so it navigates to whatever text the box now holds.
    AddressKeyPress(13);
}

// The whole address is selected as the box takes the focus, so what is typed
// replaces it. Keys typed right after the focus came may already wait behind
// it: the selection is made at once, before they are taken. Only a click,
// whose press places the caret after this, waits for the press; a key typed
// meanwhile is never selected over.
void PreviewBrowserEvents::selectAllOnEntry(QLineEdit& edit, Qt::FocusReason reason) {
    if (reason != Qt::MouseFocusReason) {
        edit.selectAll();
        return;
    }
    // The guarded pointer and the copy of the text let the queued call skip the selection if the
    // edit is gone or its text has changed.
    const QPointer<QLineEdit> box = &edit;
    const QString shown = edit.text();
    QMetaObject::invokeMethod(
        &edit,
        [box, shown] {
            if (box && box->text() == shown)
                box->selectAll();
        },
        Qt::QueuedConnection);
}

bool PreviewBrowserEvents::eventFilter(QObject* watched, QEvent* event) {
    // When the combo box itself is watched, its line edit stands in for it, so a focus event on
    // either one reaches the same edit.
    QLineEdit* edit = watched == &addressBox() ? addressBox().lineEdit() : qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusIn) {
        // The text at focus-in is what Escape later restores.
        m_addressTag = edit->text();
        selectAllOnEntry(*edit, static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    // Every event other than a key press passes on untouched.
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    // Return and the keypad's Enter both act as 13.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return AddressKeyPress(13);
    case Qt::Key_Escape:
        return AddressKeyPress(27);
    default:
        return false;
    }
}
