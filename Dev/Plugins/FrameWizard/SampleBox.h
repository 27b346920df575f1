#pragma once

#include "Dev/Plugins/FrameWizard/FrameSet.h"

#include <QFrame>
#include <QImage>
#include <QString>

// The sample box of the frame wizard: the frame tree drawn as nested boxes
// over the whole inner area, the selected frame highlighted. It keeps its
// picture and is repainted only when told (Repaint), as the tree changes;
// mouse presses are passed on with the button's number and the point in
// pixels of the inner area.
class SampleBox : public QFrame {
    Q_OBJECT

public:
    explicit SampleBox(const FrameSet& frames, QWidget* parent = nullptr);

    // The tree drawn on a picture of the given size; the frame with key
    // selectedKey filled with the highlight colour, the others with the
    // button-highlight colour, every outline in the button-shadow colour.
    static QImage Render(const FrameSet& frames, const QString& selectedKey, QSize size,
                         const QPalette& palette);

    void SetSelectedKey(const QString& key) { m_selectedKey = key; }
    // Draws the picture afresh from the tree and shows it.
    void Repaint();
    const QImage& Picture() const { return m_picture; }
    // The inner drawing area's width and height.
    QSize InnerSize() const { return contentsRect().size(); }

signals:
    // button: 1 left, 2 right, 4 middle.
    void MouseDown(int button, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const FrameSet& m_frames;
    QString m_selectedKey;
    QImage m_picture;
};
