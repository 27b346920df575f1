#pragma once

#include <QDialog>

class QLabel;
class QTabBar;
class QTreeWidget;
class QWidget;

// The main program's About box: version, the maker's links and, on a second
// tab, the plug-ins that were loaded.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Fills the plug-in list from "name|version|company|description|..."
    // records run together, one row a record in order.
    void SetPluginData(const QString& sText);

    QTabBar* tabStrip() const { return m_tabs; }
    QWidget* contactPanel() const { return m_contact; }
    QTreeWidget* pluginList() const { return m_plugins; }
    QLabel* picture() const { return m_picture; }
    QLabel* titleLine() const { return m_title; }

private:
    void buildHeader();
    void buildTabs();
    void buildFooter();
    void showTab(int index);

    QLabel* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QTabBar* m_tabs = nullptr;
    QWidget* m_contact = nullptr;
    QTreeWidget* m_plugins = nullptr;
};
