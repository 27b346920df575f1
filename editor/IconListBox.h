#pragma once

#include "editor/IconListBoxItem.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <vector>

class QScrollBar;

// Owner-drawn pop-up list of icon-and-caption rows, 16 pixels high, with its
// own scroll bar, keyboard and mouse selection, a binary-search Find that
// follows typed text, and auto-scroll while the mouse is dragged above or
// below it. The editor fills it with tag or attribute names and shows it
// under the caret. Every call on an empty list is ignored rather than
// selecting a row that is not there.
class IconListBox : public QWidget {
    Q_OBJECT

public:
    static constexpr int RowHeight = 16;

    explicit IconListBox(QWidget* parent = nullptr);
    ~IconListBox() override;

    // Free for the host to record what the list shows; never read here.
    QString ListType;

    void Add(const QString& sIcon, const QString& sCaption, const QString& sKey = QString());
    void Bottom();
    int CalcHeight(int Count) const { return Count * RowHeight + 2; }
    void Clear();
    void Down();
    void Find(QString sItemToFind);
    void FocusChange();
    void Move(int X, int Y, int Width, int Height);
    void PageDown();
    void PageUp();
    void Refresh();
    void Top();
    void Up();

    int Count() const { return static_cast<int>(m_items.size()); }
    int FirstVisible() const { return m_firstVisible; }
    void setFirstVisible(int value);
    QWidget* hWnd() { return this; }
    bool IsVisible() const { return m_isVisible; }
    void setIsVisible(bool value);
    // The item at a 1-based index; nullptr out of range.
    const clsIconListBoxItem* Item(int Index) const;
    int SelectedItem() const { return m_selectedItem; }
    void setSelectedItem(int value);
    // Whether the user chose the selected row with the keys or the mouse
    // since the list last followed the typed text (Find) or was set.
    bool SelectionPicked() const { return m_picked && Item(m_selectedItem) != nullptr; }
    int VisibleCount() const { return m_visibleCount; }

    // Where the keyboard focus goes when a mouse button is released on the
    // list (the main window's source editor).
    void setFocusTarget(QWidget* target) { m_focusTarget = target; }

signals:
    void Cancel(bool Escape);
    void Click(const QString& sCaption);
    void SelChange(const QString& sCaption);
    void KeyDown(int& KeyCode, int& Shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onAutoScroll();

private:
    enum class Scroll { Upward, Downward };
    void moveSelection(int newSelection, Scroll rule);
    void selectRowAt(int y, bool onlyWhenChanged);
    int innerWidth() const { return width(); }
    int innerHeight() const { return height(); }
    void layOut();
    void updateScrollBarVisibility();
    void onScrollValue(int value);
    QString selectedCaption() const;

    // Drawing onto the persistent image.
    void paintRows(QPainter& p);
    void drawBorder(QPainter& p);

    static QPixmap loadIconPicture(const QString& name);

    std::vector<clsIconListBoxItem> m_items;
    QHash<QString, QPixmap> m_images;
    int m_selectedItem = 0;
    int m_firstVisible = 1;
    int m_visibleCount = 0;
    bool m_isVisible = false;
    bool m_highlight = false;
    bool m_picked = false;
    bool m_enterDown = false;
    QImage m_canvas;
    QScrollBar* m_scrollBar = nullptr;
    QTimer* m_timer = nullptr;
    QString m_timerTag;
    QWidget* m_focusTarget = nullptr;
    quint64 m_lastOutsidePress = ~quint64(0);
};
