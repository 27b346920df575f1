#pragma once

#include "controls/CoolbarItem.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

// The flat toolbar of all the programs: one row of buttons in a strip 26
// pixels high, drawn by the control itself into a persistent image. Buttons are
// added with Add (by the owner or by a toolbar definition), then the owner
// calls Refresh to lay them out and draw them.
class Coolbar : public QWidget {
    Q_OBJECT

public:
    explicit Coolbar(QWidget* parent = nullptr);
    ~Coolbar() override;

    // Appends a button. ImageNameList is a "," list of icon names, the first
    // shown; "LOADPARAM" (exactly) takes the picture from lParam instead. A
    // placed window (type 8) comes in lParam as a QWidget*. A key that is there
    // already (without regard to case) adds nothing. Draws nothing.
    void Add(int ButtonType, const QString& Key, const QString& Caption = {},
             const QString& ImageNameList = {}, const QString& ToolTip = {}, bool Toggleable = false,
             bool IsToggled = false, const QString& ToggleGroup = {}, bool Disabled = false,
             const QVariant& lParam = {});
    // Removes all buttons and hides the placed windows. Draws nothing.
    void Clear();
    // Draws the first button whose key is exactly Key, ending any hot or
    // pressed state.
    void Redraw(const QString& Key);
    // Lays out all buttons, draws everything and shows it.
    void Refresh();

    int Count() const { return int(m_items.size()); }
    // By 1-based position, or by key without regard to case; null for none.
    clsCoolbarItem* Item(int index) const;
    clsCoolbarItem* Item(const QString& key) const;

    bool DarkStyle() const { return m_darkStyle; }
    void setDarkStyle(bool on) { m_darkStyle = on; }
    bool FlatBorder() const { return m_flatBorder; }
    void setFlatBorder(bool on) { m_flatBorder = on; }

    // Stored design properties "DarkStyle" and "FlatBorder" (false when absent);
    // loading them also sets the strip's background colour.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

    QSize sizeHint() const override;

signals:
    // A completed press (Key), or at once a press on a selector's drop part
    // ("Selector:" + Key); X, Y is the place for a drop-down menu below it.
    void ButtonPress(const QString& Key, int X, int Y);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void loadPictures(const QString& imageNameList);
    void layOut(clsCoolbarItem& item, int x, const QFontMetrics& metrics);
    void drawAll();
    void DrawButton(int index, bool present);
    void drawSeparator(const clsCoolbarItem& item);
    void drawBorder();
    void drawFrames(QPainter& p, const clsCoolbarItem& item, bool hot);
    void present();
    bool insideStrip(int x, int y) const;
    clsCoolbarItem* buttonAt(int x, bool pressableOnly) const;
    void pointerMoved(int x, int y);
    void applyToggle(clsCoolbarItem& item);

    std::vector<std::unique_ptr<clsCoolbarItem>> m_items;
    QHash<QString, QPixmap> m_pictures; // by lower-case name
    QImage m_image;
    int m_backColor = -15; // button face
    int m_hotIndex = 0;
    bool m_pressed = false;
    bool m_pressedOver = false;
    bool m_dropPressed = false;
    int m_loadedCount = 0;
    bool m_drawDue = false; // laid out while hidden, drawn at its next paint
    bool m_darkStyle = false;
    bool m_flatBorder = false;
};
