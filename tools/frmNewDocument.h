#pragma once

#include "mainwindow/PluginHostPort.h"

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;
class QTabBar;

// The "New Document" dialog: the user picks a blank document, the standard
// layout, a new-document plug-in (first tab) or a template file of the
// "template/" folder (second tab). It only lists and returns the choice; the
// caller makes the document or starts the plug-in.
class frmNewDocument : public QDialog {
    Q_OBJECT
public:
    using PluginLister = std::function<std::vector<NewDocumentPlugin>()>;

    // plugins lists the new-document plug-ins afresh for every fill of the
    // first tab; templateFolder ends with "/".
    frmNewDocument(PluginLister plugins, QString templateFolder, QWidget* owner = nullptr);

    // Read by the caller once the dialog has hidden.
    bool ChangesSaved = false;
    QString Selection;
    bool SelectionIsPlugin = false;

    QTabBar* tsTabStrip() const { return m_tabs; }
    QListWidget* lvwTemplates() const { return m_list; }
    QPushButton* cmdOK() const { return m_ok; }

    // The captions listed now, in order.
    QStringList Captions() const;
    // Accepts the selected item (OK and a double-click).
    void Accept();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillList();
    void fitRows();
    // The list's place below the tabs and above the buttons.
    int listWidth() const;
    int listHeight() const;
    void fillPlugins();
    void fillTemplates();
    void addItem(const QString& caption, const QIcon& icon, const QString& tag);

    PluginLister m_plugins;
    QString m_templateFolder;
    QTabBar* m_tabs;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
