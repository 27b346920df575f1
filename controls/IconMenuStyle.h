#pragma once

#include <QPointer>
#include <QProxyStyle>

class IconMenu;

// The style of the menus an IconMenu draws: menu items are measured and
// painted by the IconMenu from its model; everything else is the
// application style's.
class IconMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit IconMenuStyle(IconMenu* owner);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    QPointer<IconMenu> m_owner;
};
