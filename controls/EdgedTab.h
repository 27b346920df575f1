#pragma once

#include "controls/EdgedTabItem.h"
#include "core/KeyedCollection.h"

#include <QImage>
#include <QPolygon>
#include <QWidget>

class QPainter;

// A strip of trapezoid tabs hanging from a horizontal line along its bottom,
// like sheet tabs under a grid: neighbours overlap at their slanted edges and
// the selected tab stands in front, open towards the area above. When told
// to (resize, Refresh, a new selection) the strip places its tabs and, without
// a border, shapes its window to their outline; it paints them into a
// persistent image when it is next shown or the image is asked for, so that
// the changes made before a window first shows paint nothing.
class EdgedTab : public QWidget {
    Q_OBJECT
public:
    explicit EdgedTab(QWidget* parent = nullptr);
    ~EdgedTab() override;

    // Appends a tab under the key (one already in use adds nothing); does
    // not repaint.
    void Add(const QString& sKey, const QString& sCaption);
    void Refresh();

    bool Border() const { return m_border; }
    void setBorder(bool border);
    int ClientWidth() const { return width() - 4; }
    int ClientHeight() const { return height() - m_tabHeight - 4; }
    int SelectedItem() const { return m_selectedItem; }
    // Raises BeforeClick, repaints and raises Click, also for the value the
    // strip already has; any number is taken, also one that names no tab.
    void setSelectedItem(int New_SelectedItem);
    KeyedCollection<clsTabItem>& Tabs() { return m_tabs; }

    int TabHeight() const { return m_tabHeight; }
    const QPolygon& RegionPoints() const { return m_regionPoints; }
    bool MouseInside() const { return m_mouseInside; }
    // The tabs as last placed, painted now if they have not been since.
    const QImage& image();

    // The tab height for a text line of that height: one more, rounded up to
    // a multiple of 4.
    static int TabHeightFor(int textHeight);

signals:
    void BeforeClick();
    void Click();
    void MouseOver();
    void MouseOut();
    // A stored property changed ("SelectedItem" or "Border").
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Band; // the measures of one repaint
    Band band() const;
    // Places the tab (its bounds and its corners of the outline) and, with
    // draw, paints it.
    void paintTab(QPainter& dc, const Band& band, int index, int& x, bool draw);
    void paintTopLine(QPainter& dc, const Band& band) const;
    void paintImage();
    void applyShape();
    int hitTab(int x, int y) const;
    bool overTabs(int x, int y) const;

    KeyedCollection<clsTabItem> m_tabs;
    qint16 m_selectedItem = 1;
    bool m_border = false;
    int m_tabHeight = 0;
    QPolygon m_regionPoints;
    bool m_mouseInside = false;
    QImage m_image;
    bool m_imageDue = false;
};
