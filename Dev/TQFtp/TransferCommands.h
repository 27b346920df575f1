#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class frmFTP;
class frmXFer;
class QTreeWidget;

// The FTP client's commands that move files between the two sides through
// the transfer window, and that show or start files: "Put File(s)", "Get
// File(s)", "View", "View in File Viewer", "View Externally", "Execute",
// and "Settings". A local file is shown or started where it lies; a remote
// one is first downloaded into the program's private temporary folder and
// listed in TempFiles, which the window deletes when it unloads.
class TransferCommands {
public:
    explicit TransferCommands(frmFTP& window);

    void Run(const QString& command);

    // How files are opened and programs started; tests put fakes here.
    // OpenDocument: the desktop's program for the file; false when none
    // took it. StartProgram: a program and its arguments, never through a
    // shell; false when it could not be started.
    std::function<bool(const QString& path)> OpenDocument;
    std::function<bool(const QString& program, const QStringList& arguments)> StartProgram;
    // The desktop's text editor (program and leading arguments); empty
    // when none is known.
    std::function<QStringList()> TextEditor;
    // Shows the loaded transfer window modally until it hides.
    std::function<void(frmXFer& window)> ShowTransferWindow;

    // "Auto", "ASCII" or "Binary" from the toggled mode button.
    QString TransferModeText() const;
    // For each selected row, in row order: its name, NUL, its size in bytes
    // (kept with the row under sizeRole), NUL.
    static QString FileListOf(const QTreeWidget* list, int sizeRole);

private:
    struct Queue {
        QString from, to, files;
        bool upload, view, execute;
    };
    // Runs the queue in the transfer window; the files that went through.
    int runQueue(const Queue& queue);
    void runLocal(const QString& command);
    void upload();
    void download(QString command);
    void showSettings();
    void view(const QString& path, const QString& command);
    void viewExternally(const QString& path);
    void execute(const QString& path);
    void openFailed() const;

    frmFTP& w;
};

namespace ftp {

// The desktop's default editor for text/plain, as its lists of defaults name
// it, from its desktop entry: the program and the arguments before the
// file; empty when none is installed.
QStringList DesktopTextEditor();

} // namespace ftp
