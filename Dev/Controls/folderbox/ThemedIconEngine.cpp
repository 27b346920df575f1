/*
 * Wraps a theme icon with a style fallback behind QIconEngine and resolves it only on first use.
 * Every drawing or query goes through Icon(), which does the look-up once and caches the result.
 * The one exception is actualSize, which answers before any look-up.
 */
#include "Dev/Controls/folderbox/ThemedIconEngine.h"

#include <QApplication>
#include <QPainter>

ThemedIconEngine::ThemedIconEngine(QString name, QStyle::StandardPixmap fallback)
    : m_name(std::move(name)), m_fallback(fallback) {}

const QIcon& ThemedIconEngine::Icon() const {
    if (!m_looked) {
        m_looked = true;
        // m_looked is set even when the theme has no icon of this name, so the fallback is cached
        // and the theme is never asked twice.
        m_icon = QIcon::fromTheme(m_name, QApplication::style()->standardIcon(m_fallback));
    }
    return m_icon;
}

void ThemedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize ThemedIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    // Laying rows out asks for the size before anything is drawn: a folder icon fills the size asked
    // for, so the look-up waits for the drawing.
    if (!m_looked)
        return size;
    return Icon().actualSize(size, mode, state);
}

QPixmap ThemedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return Icon().pixmap(size, mode, state);
}

QPixmap ThemedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    return Icon().pixmap(size, scale, mode, state);
}

QList<QSize> ThemedIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Icon().availableSizes(mode, state);
}

QString ThemedIconEngine::iconName() {
    return Icon().name();
}

QString ThemedIconEngine::key() const {
    return QStringLiteral("ThemedIconEngine");
}

QIconEngine* ThemedIconEngine::clone() const {
    // The copy takes over the cached icon and its looked-up state, so it does not repeat the
    // look-up.
    auto* copy = new ThemedIconEngine(m_name, m_fallback);
    copy->m_icon = m_icon;
    copy->m_looked = m_looked;
    return copy;
}
