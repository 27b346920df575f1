#pragma once

#include <QTabBar>

// The strip of document tabs, one a document, numbered from 1. Every change
// of the selected tab, whether the user clicks a tab or the program selects
// one, first raises BeforeClick, whose handler may cancel it, then moves the
// selection and raises Click. The program's selection raises both events
// even for the tab already selected. Tabs are chosen with the mouse only:
// no wheel, no keys, no dragging, so nothing moves the selection behind the
// owner's back.
class DocumentTabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit DocumentTabStrip(QWidget* parent = nullptr);

    int Count() const { return count(); }
    // The selected tab (1-based), 0 with no tabs.
    int SelectedItem() const { return count() ? currentIndex() + 1 : 0; }
    // Selects tab index (1-based; others are ignored), raising the events.
    void setSelectedItem(int index);

    // Appends a tab and returns its index; it is not selected by this.
    int Add(const QString& caption, const QString& toolTip);
    // Removes tab index; the selection, when it was on a later tab, stays
    // with that tab under its new index.
    void Remove(int index);
    void SetCaption(int index, const QString& caption);
    QString Caption(int index) const { return tabText(index - 1); }
    void SetToolTip(int index, const QString& toolTip);
    QString ToolTip(int index) const { return tabToolTip(index - 1); }

signals:
    void BeforeClick(bool& Cancel);
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
