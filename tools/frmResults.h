#pragma once

#include "tools/SyntaxChecker.h"

#include <QPointF>
#include <QWidget>
#include <functional>

class EdgedTab;
class IconMenu;
class QFrame;
class QTreeWidget;
class SourceEditorPort;
class ThumbnailViewer;

// What the results window needs of the main window.
struct ResultsContext {
    SourceEditorPort* editor = nullptr;
    std::function<bool()> documentOpen;
    std::function<bool()> designVisible;
    // The Local Files pane's folder, and the current document's file name.
    std::function<QString()> localFilesFolder;
    std::function<QString()> currentDocumentFile;
    // Commands the window does not run itself go to the main window.
    std::function<void(const QString& key)> dispatch;
    // Twips per pixel of the screen, across and down.
    QPointF twips{15, 15};
};

// The floating tool window with the syntax checker's results. Closing it
// only hides it; its place and size carry over to the next run.
class frmResults : public QWidget {
    Q_OBJECT
public:
    frmResults(ResultsContext context, QWidget* owner);
    ~frmResults() override;

    // Shows the page (1 syntax checker, 2 thumbnails) in the window; does
    // not show the window. The thumbnail page reloads the Local Files folder.
    void ShowPage(int page);
    // The rows of a check of `checkedText`; their places hold only as long
    // as the editor's text is that text.
    void SetSyntaxRows(const QVector<tools::SyntaxProblem>& problems, const QString& checkedText);
    // Runs a menu command by its key.
    void Command(const QString& key);
    // Rebuild the menu model for the syntax list's and the viewer's context menu.
    void BuildSyntaxMenu();
    void BuildThumbnailMenu(bool overImage);
    // Writes place and size to the settings.
    void SavePlacement();

    QTreeWidget* lvwSyntax() const { return m_list; }
    ThumbnailViewer* TV() const { return m_viewer; }
    EdgedTab* tsTabStrip() const { return m_tabs; }
    IconMenu& iconMenu() const { return *m_menu; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPlacement();
    void tabClicked();
    void viewTag();
    void insertImage();
    void connectViewer();

    ResultsContext m_c;
    QTreeWidget* m_list = nullptr;
    ThumbnailViewer* m_viewer = nullptr;
    EdgedTab* m_tabs = nullptr;
    QFrame* m_line = nullptr;
    IconMenu* m_menu = nullptr;
    QString m_checkedText; // the rows were found in (the check's own copy, shared)
};
