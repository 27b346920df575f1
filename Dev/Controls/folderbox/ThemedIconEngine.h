#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QStyle>

// An icon of the desktop's theme, with a standard icon of the style where the theme has none, looked up
// the first time it is drawn or measured: the first look-up reads the theme's index, which a window
// coming up need not wait for.
class ThemedIconEngine : public QIconEngine {
public:
    ThemedIconEngine(QString name, QStyle::StandardPixmap fallback);

    // The icon itself, looked up now when it has not been yet.
    const QIcon& Icon() const;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    QString m_name;
    QStyle::StandardPixmap m_fallback;
    mutable QIcon m_icon;
    mutable bool m_looked = false;
};
