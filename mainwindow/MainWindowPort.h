#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// What the commands ask of the main window itself: its place on the screen,
// closing it, printing, and its pop-up menu.
class MainWindowPort {
public:
    // One item of a pop-up menu: its key (the command it gives) and caption.
    using MenuItem = std::pair<QString, QString>;

    virtual ~MainWindowPort() = default;

    // The window's top-left corner on the screen, and whether it is maximized.
    virtual QPoint TopLeft() const { return QPoint(); }
    virtual bool IsMaximized() const { return false; }
    // Closes the window, which runs the shutdown.
    virtual void Unload() {}

    // Prints on the default printer, without a dialog: the editor's coloured
    // text, or plain text.
    virtual void PrintRichText(const QString&) {}
    virtual void PrintPlainText(const QString&) {}
    virtual void PrintSetup() {}

    // Shows a pop-up menu at the mouse pointer; the chosen item's key, or
    // the empty text when none was chosen.
    virtual QString PopupMenu(const std::vector<MenuItem>&) { return QString(); }
};
