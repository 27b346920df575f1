#pragma once

#include "mainwindow/LoaderSteps.h"

#include <QPoint>
#include <QString>
#include <functional>

class QTreeWidget;
struct MainWindowState;

// What the Local Files commands use of the main window.
struct LocalFilesContext {
    QTreeWidget* list = nullptr;         // lvwFiles
    MainWindowState* state = nullptr;    // the file clipboard
    std::function<QString()> folderPath; // the folder box's folder
    std::function<QPoint()> lastRelease; // where the left button was last released over the list
    std::function<int()> documentCount;
    std::function<QString()> currentDocumentFile;
    std::function<void(const QString&)> openDocument;
    // Replaces the editor's selection by start, the old selection and end (only start when overwrite).
    std::function<void(const QString& start, const QString& end, bool overwrite)> insertText;
    // Opens a file with the program the desktop associates with it; false when none takes it.
    std::function<bool(const QString&)> shellOpen;
    // Opens a file in a plain text editor, when no program is associated with it.
    std::function<void(const QString&)> textEditor;
    std::function<void(const QString&)> showProperties;
    std::function<void(const QString&)> runPlugin;
    std::function<void()> fillList; // the list filled again from the folder
    // A file moved elsewhere: an open document follows it.
    std::function<void(const QString& oldPath, const QString& newPath)> fileMoved;
    mainwindow::StepReporter report;
};

// Every command of the Local Files view on the folder the folder box shows:
// open, insert, link, edit, the file clipboard, delete, refresh, rename and
// properties. With TextOnly (a drag out of the list) Insert and Create Link
// only return their markup.
class LocalFilesCommands {
public:
    explicit LocalFilesCommands(LocalFilesContext context) : m_c(std::move(context)) {}

    QString FilesCommand(const QString& command, bool TextOnly);

    // The markup of a picture, a sound or a link to the file, relative to the current document's folder.
    static QString PictureTag(const QString& relative, const QSize& size);
    QString RelativeToDocument(const QString& file) const;

private:
    QString selectionList() const;
    QString fileOfRow(const QString& name) const;
    QString insert(const QString& files, bool TextOnly);
    QString createLink(const QString& files, bool TextOnly);
    void open(const QString& files, const QString& web);
    void edit(const QString& files);
    void paste();
    QString followMoves(const QString& files);
    void remove(const QString& files, bool forGood);
    void startRename();
    bool documentOpen() const;

    LocalFilesContext m_c;
};
