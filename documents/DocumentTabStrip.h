#pragma once

#include <QObject>

class QTabBar;

// The document tabs, one a document, numbered from 1, on a tab bar of the
// window. Every change of the selected tab, whether the user clicks a tab or
// the program selects one, first raises BeforeClick, whose handler may
// cancel it, then moves the selection and raises Click. The program's
// selection raises both events even for the tab already selected. Tabs are
// chosen with the left mouse button only (no wheel, no keys), so nothing
// moves the selection behind the owner's back.
class DocumentTabStrip : public QObject {
    Q_OBJECT
public:
    explicit DocumentTabStrip(QTabBar& bar);

    QTabBar& bar() const { return m_bar; }
    int Count() const;
    // The selected tab (1-based), 0 with no tabs.
    int SelectedItem() const;
    // Selects tab index (1-based; others are ignored), raising the events.
    void setSelectedItem(int index);

    // Appends a tab and returns its index; it is not selected by this.
    int Add(const QString& caption, const QString& toolTip);
    // Removes tab index; the selection, when it was on a later tab, stays
    // with that tab under its new index.
    void Remove(int index);
    void SetCaption(int index, const QString& caption);
    QString Caption(int index) const;
    void SetToolTip(int index, const QString& toolTip);
    QString ToolTip(int index) const;

    bool isEnabled() const;
    void setEnabled(bool enabled);

signals:
    void BeforeClick(bool& Cancel);
    void Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mousePress(const QEvent* event);

    QTabBar& m_bar;
};
