#pragma once

#include <QImage>
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>

// A pane frame: a caption bar along the top (caption text, optional icon,
// optional close box, optionally a drop-down button) over a client area in
// which the host places its own child from ClientTop down. Style 0 frames the
// whole pane, Style 1 is a dark caption band, Style 2 a caption bar only.
class WindowContainer : public QWidget {
    Q_OBJECT

public:
    explicit WindowContainer(QWidget* parent = nullptr);

    // First row of the client area (caption band height + 2), set by painting.
    int ClientTop = 0;

    // Paints the whole control.
    void Refresh();
    // Sets the caption and, when sImage is not empty, the icon; then paints.
    // An icon that cannot be loaded throws platform::VbError 326 after the
    // values are stored and before the repaint.
    void SetCaption(const QString& sCaption, const QString& sImage = {});

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    // Setting DropDown or HideX shows at the next painting.
    bool DropDown() const { return m_dropDown; }
    void setDropDown(bool on) { m_dropDown = on; }
    bool HideX() const { return m_hideX; }
    void setHideX(bool on) { m_hideX = on; }
    QString Text() const { return m_text; }
    void setText(const QString& text);
    QString Image() const { return m_image; }
    void setImage(const QString& name);
    int Style() const { return m_style; }
    // Hides QWidget::setStyle(QStyle*): a pane frame's style is its look number.
    void setStyle(int style);

    // Stored properties "Caption", "Text", "Style", "DropDown", "Image",
    // "HideX" (names without regard to case); defaults are not written.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

signals:
    // The drop-down caption was clicked; left (always 3) and bottom of the
    // caption, where the host can drop a menu. Raised while drawn pressed.
    void CaptionPress(int& left, int& bottom);
    // The close box was clicked.
    void XPress();
    // After each resize, once the control has repainted.
    void Resize();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool contains(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
    };

    int DrawCaption(int state);
    void DrawCloseBox(int x, int y, int state);
    bool closeBoxShown() const;
    void loadImage();
    void pointerMoved(int x, int y);
    void show() { update(); }

    QString m_caption;
    QString m_text;
    int m_style = 0;
    bool m_dropDown = false;
    QString m_image;
    bool m_hideX = false;

    QPixmap m_picture;
    QImage m_canvas;
    int m_foreColor;
    Box m_captionBox;
    Box m_closeBox;
    bool m_captionHovered = false;
    bool m_captionPressed = false;
    bool m_closeHovered = false;
    bool m_closePressed = false;
};
