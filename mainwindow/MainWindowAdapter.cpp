/*
 * Forwards each main-window port call to a window widget, an icon menu and a document printer, all
 * held by reference and never owned. Controls and toolbars are looked up by object name with
 * findChild at each call, so a renamed or missing widget makes the call do nothing. Client-area
 * points are taken relative to the central widget of a QMainWindow that has one, and otherwise to
 * the window itself. The two resize entry points only run the hooks the owner assigned.
 */
#include "mainwindow/MainWindowAdapter.h"

#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "mainwindow/DocumentPrinter.h"

#include <QCursor>
#include <QMainWindow>

MainWindowAdapter::MainWindowAdapter(QWidget& window, IconMenu& iconMenu, DocumentPrinter& printer)
    : m_window(window), m_iconMenu(iconMenu), m_printer(printer) {}

QPoint MainWindowAdapter::TopLeft() const {
    return m_window.frameGeometry().topLeft();
}

bool MainWindowAdapter::IsMaximized() const {
    return m_window.isMaximized();
}

void MainWindowAdapter::Unload() {
    m_window.close();
}

void MainWindowAdapter::PrintLooks(platform::RtfDocument looks) {
    m_printer.PrintLooks(std::move(looks));
}

void MainWindowAdapter::PrintPlainText(const QString& text) {
    m_printer.PrintPlainText(text);
}

void MainWindowAdapter::PrintSetup() {
    m_printer.PrintSetup();
}

QWidget& MainWindowAdapter::clientArea() const {
    auto* main = qobject_cast<QMainWindow*>(&m_window);
    // Falls back to the window itself when it is not a QMainWindow or has no central widget yet.
    return main && main->centralWidget() ? *main->centralWidget() : m_window;
}

void MainWindowAdapter::PopupIconMenu(const QPoint& clientPoint, const std::function<void()>& closed) {
    m_iconMenu.PopupMenu(&clientArea(), clientPoint.x(), clientPoint.y(), closed);
}

void MainWindowAdapter::PopupIconMenuAtCursor() {
    const QPoint at = QCursor::pos();
    // The menu gets a null owner and the cursor's screen position, unlike PopupIconMenu's
    // client-area point.
    m_iconMenu.PopupMenu(nullptr, at.x(), at.y());
}

void MainWindowAdapter::FocusIfVisible(Control control) {
    // Indexed by the Control value, so this order must follow the enumerators' order.
    static const char* const names[] = {"rtbText", "heDesign", "brwWebBrowser"};
    QWidget* widget = m_window.findChild<QWidget*>(QLatin1String(names[int(control)]));
    if (widget && widget->isVisible())
        widget->setFocus();
}

QPoint MainWindowAdapter::WorkspaceOrigin() const {
    const QWidget* workspace = m_window.findChild<QWidget*>(QStringLiteral("picWorkspace"));
    // Converts the workspace's top-left corner from screen to client-area coordinates; without a
    // workspace widget the result is (0, 0).
    return workspace ? clientArea().mapFromGlobal(workspace->mapToGlobal(QPoint(0, 0))) : QPoint();
}

QString MainWindowAdapter::ToolbarName(Toolbar toolbar) {
    // Indexed by the Toolbar value, so this order must follow the enumerators' order.
    static const char* const names[] = {"cbrMain",   "cbrWorkspace", "cbrSidepane",
                                        "cbrEditor", "cbrDesign",    "cbrWeb"};
    return QLatin1String(names[int(toolbar)]);
}

void MainWindowAdapter::RedrawToolbarButton(Toolbar toolbar, const QString& key) {
    if (auto* bar = m_window.findChild<Coolbar*>(ToolbarName(toolbar)))
        bar->Redraw(key);
}

void MainWindowAdapter::Form_Resize() {
    // An unset hook makes the resize a no-op.
    if (onFormResize)
        onFormResize();
}

void MainWindowAdapter::picWorkspace_Resize() {
    if (onWorkspaceResize)
        onWorkspaceResize();
}
