// Draws the start-up pictures (splash, About picture) and the dialog icons
// of the main program and its companions (32 by 32, in data/images/32/)
// into data/images/. They are drawn
// here rather than taken from elsewhere so that every pixel is ours.
// Build and run by hand from the repository root:
//   g++ -std=c++20 -fPIC scripts/draw-start-pictures.cpp -o /tmp/draw-start-pictures \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/draw-start-pictures data/images
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// The three colours shared by the pictures: the first two are the ends of the dark gradient behind
// the splash and the About picture, and the third is the accent used for the version text, the
// splash's stripe and the About letter.
const QColor kNight(18, 38, 78);
const QColor kSea(28, 110, 140);
const QColor kLeaf(120, 200, 120);

// Draws a pair of angle brackets with a slash between them, scaled to the box. The left bracket's
// ends sit at 30% of the width and its point lies on the left edge at half height, the right one
// mirrors it at 70%, and the slash runs from 58% near the top to 42% near the bottom. For the
// splash box of 96 by 80 at (222, 40), the left bracket runs from (250.8, 40) through (222, 80) to
// (250.8, 120).
void drawBrackets(QPainter& p, QRectF box, QColor colour, qreal width) {
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal w = box.width(), h = box.height();
    const QPointF o = box.topLeft();
    p.drawPolyline(QPolygonF{o + QPointF(w * 0.30, 0), o + QPointF(0, h / 2), o + QPointF(w * 0.30, h)});
    p.drawPolyline(QPolygonF{o + QPointF(w * 0.70, 0), o + QPointF(w, h / 2), o + QPointF(w * 0.70, h)});
    p.drawLine(o + QPointF(w * 0.58, h * 0.05), o + QPointF(w * 0.42, h * 0.95));
}

// The splash is 350 by 247 and opaque, since it is saved as JPEG. It holds a diagonal gradient
// sky, the name and version text on the left, the brackets on the right, and a light band over the
// bottom 55 rows with a three-row accent stripe just above it.
QImage splash() {
    QImage img(350, 247, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 350, 200);
    sky.setColorAt(0, kNight);
    sky.setColorAt(1, kSea);
    p.fillRect(img.rect(), sky);
    // Faint page lines, as of a source listing, behind the name.
    p.setPen(QColor(255, 255, 255, 28));
    // Draws fifteen rows, at y = 18, 30, … 186, and each row shifts its ends so the lines look
    // ragged. At y = 18 the line runs from 24 + 126 % 60 = 30 to 330 - 234 % 90 = 276. The last
    // line, at 186, stays above the stripe at 189.
    for (int y = 18; y < 190; y += 12)
        p.drawLine(24 + (y * 7) % 60, y, 330 - (y * 13) % 90, y);
    drawBrackets(p, QRectF(222, 40, 96, 80), QColor(255, 255, 255, 200), 7);
    QFont name(QStringLiteral("DejaVu Serif"), 34, QFont::Bold);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRectF(24, 38, 200, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tamvex"));
    QFont version(QStringLiteral("DejaVu Sans"), 15, QFont::Bold);
    p.setFont(version);
    p.setPen(kLeaf);
    p.drawText(QRectF(28, 96, 200, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("version 4.0"));
    // The lower band stays light: the status line and the tagline lie on it.
    QLinearGradient band(0, 192, 0, 247);
    band.setColorAt(0, QColor(236, 240, 244));
    band.setColorAt(1, QColor(214, 222, 230));
    // The band fills rows 192 to 246, the picture's last row, and the stripe drawn next covers
    // rows 189 to 191, bordering the band from above.
    p.fillRect(QRect(0, 192, 350, 55), band);
    p.fillRect(QRect(0, 189, 350, 3), kLeaf);
    return img;
}

// The About picture is 60 by 110 and uses the same colours as a vertical gradient, with small
// brackets near the top and one large letter centred beneath them.
QImage aboutPicture() {
    QImage img(60, 110, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 110);
    g.setColorAt(0, kNight);
    g.setColorAt(1, kSea);
    p.fillRect(img.rect(), g);
    drawBrackets(p, QRectF(10, 14, 40, 34), Qt::white, 4);
    p.setFont(QFont(QStringLiteral("DejaVu Serif"), 26, QFont::Bold));
    p.setPen(kLeaf);
    p.drawText(QRectF(0, 54, 60, 46), Qt::AlignCenter, QStringLiteral("T"));
    return img;
}

// Every icon starts fully transparent in an alpha format, so only the drawn shape shows and the
// saved PNG keeps clear corners.
QImage canvas() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

QImage questionIcon() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(12, 10, 22);
    g.setColorAt(0, QColor(110, 160, 240));
    g.setColorAt(1, QColor(20, 70, 170));
    p.setBrush(g);
    p.setPen(QPen(QColor(10, 40, 110), 1));
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 17, QFont::Bold));
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
    return img;
}

QImage imageMapIcon() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    QLinearGradient g(0, 3, 0, 29);
    g.setColorAt(0, QColor(150, 200, 250));
    g.setColorAt(1, QColor(90, 170, 90));
    p.setBrush(g);
    p.drawRect(QRectF(2.5, 4.5, 27, 23));
    p.setBrush(QColor(255, 230, 80, 160));
    p.setPen(QPen(QColor(200, 30, 30), 1.5, Qt::DashLine));
    p.drawRect(QRectF(6, 8, 10, 8));
    p.drawEllipse(QRectF(17, 15, 10, 10));
    return img;
}

QImage ftpIcon() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(13, 12, 18);
    g.setColorAt(0, QColor(140, 210, 255));
    g.setColorAt(1, QColor(30, 100, 180));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 60, 120), 1));
    p.drawEllipse(QRectF(3.5, 3.5, 25, 25));
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    // A narrower ellipse of the circle's full height, together with the horizontal line, draws
    // faint crossing curves over the circle.
    p.drawEllipse(QRectF(10, 3.5, 12, 25));
    // Up and down arrows: sending and fetching.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 60));
    // The green arrow points up, with its shaft from y 11 to 19 under a head from 4 to 12. The
    // orange arrow points down, with its shaft from 13 to 21 over a head from 20 to 28, so the two
    // sit side by side across the circle.
    p.drawPolygon(QPolygonF{{6, 12}, {11, 4}, {16, 12}});
    p.drawRect(QRectF(9, 11, 4, 8));
    p.setBrush(QColor(220, 120, 20));
    p.drawPolygon(QPolygonF{{16, 20}, {21, 28}, {26, 20}});
    p.drawRect(QRectF(19, 13, 4, 8));
    return img;
}

QImage styleEditorIcon() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 60, 120), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 20, QFont::Bold));
    p.drawText(QRectF(0, -2, 32, 30), Qt::AlignCenter, QStringLiteral("{}"));
    // A brush across the braces.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 90, 40));
    // The brush is drawn in a frame moved to the icon's centre and turned 40 degrees anticlockwise
    // on screen. Its handle spans x -2 to 14 on one side of the centre and its tip spans -12 to -1
    // on the other. The save and restore calls keep that turn out of any later drawing.
    p.save();
    p.translate(16, 16);
    p.rotate(-40);
    p.drawRoundedRect(QRectF(-2, -2, 16, 4), 1.5, 1.5);
    p.setBrush(QColor(200, 40, 120));
    p.drawRoundedRect(QRectF(-12, -3, 11, 6), 3, 3);
    p.restore();
    return img;
}

} // namespace

// The first argument names the output folder, and data/images is used when none is given. Its 32
// subfolder must already exist, because QImage::save does not create folders. Each save is called
// before the && is tested, so one failure does not skip the rest, and the exit code is 1 if any
// save failed.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("data/images");
    bool ok = splash().save(out + QStringLiteral("/splash.jpg"), "JPG", 92);
    ok = aboutPicture().save(out + QStringLiteral("/about.jpg"), "JPG", 95) && ok;
    ok = questionIcon().save(out + QStringLiteral("/32/question.png")) && ok;
    ok = imageMapIcon().save(out + QStringLiteral("/32/imagemap.png")) && ok;
    ok = ftpIcon().save(out + QStringLiteral("/32/ftp.png")) && ok;
    ok = styleEditorIcon().save(out + QStringLiteral("/32/styleeditor.png")) && ok;
    return ok ? 0 : 1;
}
