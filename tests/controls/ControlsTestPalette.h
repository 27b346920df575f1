#pragma once

// A fixed look for pixel tests: the Fusion style with a palette whose system
// colours are all told apart.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QStyleFactory>
#include <string>

namespace ctrltest {

inline const QColor kFace(200, 200, 200);          // button face (15)
inline const QColor kShadow(128, 128, 128);        // button shadow (16)
inline const QColor kText(0, 0, 96);               // button text (18)
inline const QColor kHighlight(255, 255, 255);     // button highlight (20)
inline const QColor kDarkShadow(64, 64, 64);       // 3-D dark shadow (21)
inline const QColor kLight(232, 232, 232);         // 3-D light (22)
inline const QColor kHighlightText(255, 255, 200); // highlight text (14)

inline void useFixedLook() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette pal = QApplication::style()->standardPalette();
    pal.setColor(QPalette::Button, kFace);
    pal.setColor(QPalette::Window, kFace);
    pal.setColor(QPalette::Dark, kShadow);
    pal.setColor(QPalette::ButtonText, kText);
    pal.setColor(QPalette::Light, kHighlight);
    pal.setColor(QPalette::Shadow, kDarkShadow);
    pal.setColor(QPalette::Midlight, kLight);
    pal.setColor(QPalette::HighlightedText, kHighlightText);
    QApplication::setPalette(pal);
}

// Colours as "#rrggbb" texts, so that failures print readably.
inline std::string px(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).name().toStdString();
}

inline std::string hex(const QColor& color) {
    return color.name().toStdString();
}

} // namespace ctrltest
