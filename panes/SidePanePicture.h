#pragma once

#include <QImage>
#include <QWidget>

// The side pane's picture: the surface that holds the views' controls and
// keeps a persistent image, painted whole by the pane's paint procedure and
// only copied to the screen by the paint event.
class SidePanePicture : public QWidget {
    Q_OBJECT
public:
    explicit SidePanePicture(QWidget* parent = nullptr);

    // Takes the image painted for the pane and shows it.
    void SetImage(QImage image);
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
