#pragma once

#include <QImage>
#include <QVariantMap>
#include <QWidget>

class ColorSource;

// A flat push button with hot tracking. Style 0 shows its Caption; Style 1 is
// a colour button: a swatch of Color with the colour's text and a drop-down
// arrow, and a click drops the colour pop-up under the button, takes the
// colour picked there and then raises Click. Any other style draws only the
// frame and the face.
class HotButton : public QWidget {
    Q_OBJECT

public:
    explicit HotButton(QWidget* parent = nullptr);

    void Refresh();

    // Frame colour (a colour value; negative values are system colours).
    // Writing BorderColor, Caption or Style does not repaint.
    int BorderColor() const { return m_borderColor; }
    void setBorderColor(int color) { m_borderColor = color; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    int Style() const { return m_style; }
    // Hides QWidget::setStyle(QStyle*): the button's style is its look number.
    void setStyle(int style) { m_style = style; }
    // The colour of a colour button (red in the low byte); writing repaints.
    int Color() const { return m_color; }
    void setColor(int color);
    // Where a colour button's pop-up takes its custom colours, Mix dialog and
    // colour texts; nullptr (the default) is the program's own. Not owned.
    void setColorSource(ColorSource* source) { m_colorSource = source; }

    // Stored properties "Caption", "BorderColor", "Style" and "Color";
    // defaults are not written. A stored frame colour naming the button
    // shadow or button text system colour takes that colour's current value.
    void ReadProperties(const QVariantMap& bag);
    QVariantMap WriteProperties() const;

signals:
    // The button was activated (mouse, Enter or Space); a colour button raises
    // it after its pop-up has closed, picked or not.
    void Click();
    // Esc while the button has the focus.
    void Cancel();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void paintColorButton(class QPainter& p, int w, int h, bool shownPressed);
    bool isOver(const QPoint& pos) const;
    void pointerAt(const QPoint& pos, bool leftHeld);
    void Action();
    void dropColorPopup();

    ColorSource& colorSource() const;

    QString m_caption;
    ColorSource* m_colorSource = nullptr;
    int m_borderColor = 0;
    int m_style = 0;
    int m_color = 0;
    QImage m_canvas;
    bool m_isHot = false;
    bool m_isPressed = false;
    bool m_hasFocus = false;
};
