#pragma once

#include <QImage>
#include <QWidget>

// The image-map editor's canvas: a picture box whose drawing goes to a
// persistent image of its own size, shown whole on every paint request.
class MapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit MapCanvas(QWidget* parent = nullptr);

    // The backing image, sized to the canvas; the last drawing stays in it
    // until the next one.
    QImage& Backing();
    // The backing image's size as it stands (none before the first drawing).
    QSize BackingSize() const { return m_backing.size(); }
    // A drawing made elsewhere takes the backing image's place.
    void Replace(QImage drawn) { m_backing = std::move(drawn); }
    // Shows the backing image as it now stands, in `part` of the canvas.
    void Present(const QRect& part) { update(part); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage m_backing;
};
