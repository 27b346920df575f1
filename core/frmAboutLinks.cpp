/*
 * Supplies the fixed contact texts and the version formatting for the About boxes. Also implements
 * AboutLink, a label that styles itself as a link and opens its URL on a completed left click.
 */
#include "core/frmAboutLinks.h"

#include "platform/WindowedProgram.h"

#include <QMouseEvent>
#include <QUrl>

namespace aboutlinks {

QString HomePage() {
    return QStringLiteral("https://www.velmora.example/tamvex/");
}

QString SuggestionsAddress() {
    return QStringLiteral("suggestions@velmora.example");
}

QString SupportAddress() {
    return QStringLiteral("support@velmora.example");
}

QString VersionText(int major, int minor, int revision) {
    // Field widths are minimums: a minor of 123 still prints as "123" and is not cut to two
    // digits.
    return QStringLiteral("%1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QChar(u'0'))
        .arg(revision, 4, 10, QChar(u'0'));
}

} // namespace aboutlinks

AboutLink::AboutLink(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent), m_url(url) {
    QFont linkFont(QStringLiteral("MS Sans Serif"));
    linkFont.setStyleHint(QFont::SansSerif);
    linkFont.setPointSizeF(8.25);
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    setToolTip(url);
}

void AboutLink::open() const {
    platform::OpenWithTheDesktop(QUrl(m_url));
}

void AboutLink::mouseReleaseEvent(QMouseEvent* event) {
    // Opens only when the left button is released over the label, so pressing and then dragging
    // off cancels; the event still reaches QLabel either way.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QLabel::mouseReleaseEvent(event);
}
