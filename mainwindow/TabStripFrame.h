#pragma once

#include <QMargins>
#include <QWidget>

class QTabBar;

// A row of tabs over a framed display area in which the owner lays other controls: the document tabs and the
// side-pane tabs of the main window. Each tab carries a key; choosing a tab reports its key.
class TabStripFrame : public QWidget {
    Q_OBJECT
public:
    explicit TabStripFrame(QWidget* parent = nullptr);

    QTabBar* Tabs() const { return m_tabs; }
    // Appends a tab under the key with a caption and an icon resource (either may be empty).
    void AddTab(const QString& key, const QString& caption, const QString& image = {});
    // Puts a tab at a 0-based position among the tabs.
    void InsertTab(int position, const QString& key, const QString& caption, const QString& image = {});
    bool HasTab(const QString& key) const { return indexOf(key) >= 0; }
    void SetTabToolTip(const QString& key, const QString& toolTip);
    // Removes the tab under the key; throws platform::VbError 35601 (element not found) when there is none.
    void RemoveTab(const QString& key);
    // Makes the tab with that key the selected one and raises TabClick for it, as a click would; no tab
    // with that key changes nothing.
    void SelectTab(const QString& key);
    void Clear();
    // Tabs that show a picture alone take only the picture's room.
    void SetPictureTabs(bool on);
    // The display area inside the strip's rectangle: below the tabs, within a 2-pixel frame.
    QMargins DisplayFrame() const;

signals:
    void TabClick(const QString& key);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int indexOf(const QString& key) const;

    QTabBar* m_tabs;
};
