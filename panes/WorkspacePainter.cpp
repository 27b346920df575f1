/*
 * Paints the backdrop of each workspace view through the modGDI drawing helpers, using colour
 * codes kept as integers. Paint turns on transparent text, measures one line's height with the
 * painter's current font, and hands the state to one routine per view number. Each routine first
 * fills the area it owns and then draws on top. The Document Summary page uses fixed coordinates:
 * a left column up to x 167, a right area from x 168, and a bottom band whose top is 95 pixels
 * above the bottom edge. SummaryButtonRect uses the same coordinates, so the buttons placed with
 * it line up with what is painted here.
 */
#include "panes/WorkspacePainter.h"

#include "core/ProgramPath.h"
#include "core/TextHelpers.h"
#include "core/modGDI.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <cmath>

using namespace modGDI;

namespace {

constexpr int kFace = -15;
constexpr int kShadow = -16;
constexpr int kText = -18;
constexpr int kHighlight = -20;
constexpr int kDark = -21;
const int kYellow = 0x00FFFF; // red 255, green 255, blue 0

// A fill that covers its right and bottom edges too.
void fill(QPainter& dc, int x1, int y1, int x2, int y2, int color) {
    // The end coordinates are passed on one past those given. So fill(dc, 0, 0, 167, ...) covers
    // columns 0 through 167, and the next fill, starting at 168, meets it with no gap and no
    // overlap.
    FillRectColor(dc, x1, y1, x2 + 1, y2 + 1, color);
}

void icon(QPainter& dc, const QString& key, int x, int y, int size) {
    // The picture is loaded from its file on every paint. A key whose file is missing or
    // unreadable gives a null pixmap, and then nothing is drawn and no error is raised.
    const QPixmap picture(modMain::ImageFile(key));
    if (!picture.isNull())
        dc.drawPixmap(x, y, size, size, picture);
}

QString number(qint64 value) {
    return modMain::GroupedNumber(value);
}

int textHeight(QPainter& dc) {
    // A capital letter and descenders together give the full height of a line; the extra pixel
    // adds a row of spacing. Only the web rulers use this value.
    return QFontMetrics(dc.font()).boundingRect(QStringLiteral("Gggg")).height() + 1;
}

void paintSource(QPainter& dc, const WorkspacePaintState& s) {
    fill(dc, 0, 0, s.width, s.height, kFace);
    // While any document is open or documents are being closed, the view shows only the face fill,
    // with no message.
    if (s.documentCount > 0 || s.closingDocuments)
        return;
    DrawTextBox(
        dc, 10, 10, s.width, s.height,
        QStringLiteral("No document is currently open.  Please create a new document or open an existing "
                       "document."),
        kText, DT_WORDBREAK);
    // The 32-pixel icon ends 8 pixels inside the right and bottom edges, because width - 40 + 32 =
    // width - 8.
    icon(dc, QStringLiteral("tamvexhilite"), s.width - 40, s.height - 40, 32);
}

void paintDesign(QPainter& dc, const WorkspacePaintState& s) {
    fill(dc, 0, 0, s.width, s.height, kFace);
    // The message starts 10 pixels below both toolbars, so neither toolbar covers it.
    DrawTextBox(dc, 10, s.editorToolbarHeight + s.designToolbarHeight + 10, s.width, s.height,
                QStringLiteral("Please wait while the Tamvex WYSIWYG editor loads your document..."), kText,
                DT_WORDBREAK);
    icon(dc, QStringLiteral("tamvexhilite"), s.width - 40, s.height - 40, 32);
}

void paintWeb(QPainter& dc, const WorkspacePaintState& s, int T) {
    fill(dc, 0, 0, s.width, s.height, kHighlight);
    int R = 0;
    if (s.horizontalRuler) {
        // R is the bottom edge of the horizontal ruler: the toolbar height, one text line and 7
        // pixels. For example, a toolbar of 30 and T of 14 give R 51. The ticks hang upward from
        // that line.
        R = s.webToolbarHeight + T + 7;
        const int x0 = s.browserTopLeft.x();
        fill(dc, 0, 0, s.width, R, kDark);
        // Counting starts at the browser's left edge, so the label there reads 0. Every 50 pixels
        // there is a 7-pixel tick with its distance written next to it. The two loops below add
        // 5-pixel ticks every 25 pixels and 3-pixel ticks every 5 pixels, drawing over the same
        // spots again.
        for (int x = x0; x <= s.width; x += 50) {
            DrawLine(dc, x, R, x, R - 7, kHighlight);
            DrawTextAt(dc, x + 1, R - T - 4, QString::number(x - x0), kHighlight, false);
        }
        for (int x = x0 + 25; x <= s.width; x += 25)
            DrawLine(dc, x, R, x, R - 5, kHighlight);
        for (int x = x0; x <= s.width; x += 5)
            DrawLine(dc, x, R, x, R - 3, kHighlight);
        // The yellow 11-pixel marks stand at 640, 800 and 1024 pixels from the browser's left
        // edge.
        for (int at : {640, 800, 1024})
            DrawLine(dc, x0 + at, R, x0 + at, R - 11, kYellow);
    }
    if (s.verticalRuler) {
        // The vertical ruler ends one pixel left of the browser. Its band starts below the
        // horizontal ruler, or at row 1 when there is no horizontal ruler, because R stays 0 then.
        const int V = s.browserTopLeft.x() - 1;
        const int y0 = s.browserTopLeft.y();
        fill(dc, 0, R + 1, V, s.height, kDark);
        for (int y = y0; y <= s.height; y += 50) {
            DrawLine(dc, V, y, V - 7, y, kHighlight);
            // Each label is right-aligned in a box that ends 6 pixels left of the ruler's edge, so
            // it ends next to its tick.
            DrawTextBox(dc, 0, y + 1, V - 6, y + T + 1, QString::number(y - y0), kHighlight, DT_RIGHT);
        }
        for (int y = y0 + 25; y <= s.height; y += 25)
            DrawLine(dc, V, y, V - 5, y, kHighlight);
        for (int y = y0; y <= s.height; y += 5)
            DrawLine(dc, V, y, V - 3, y, kHighlight);
        for (int at : {480, 600, 768})
            DrawLine(dc, V, y0 + at, V - 11, y0 + at, kYellow);
    }
}

void paintSummary(QPainter& dc, const WorkspacePaintState& s) {
    static const DocumentSummary empty;
    // With no summary attached, the page draws from a default record, so the counts and weights
    // show their default values until an analysis fills one in.
    const DocumentSummary& d = s.summary ? *s.summary : empty;
    const int W = s.width;
    const int H = s.height;
    const int C = s.baseUrlHeight;
    // Y is the top of the bottom band. With H = 500, Y is 405: the left column is dark from 0 to
    // 404, and the right area is highlighted from below the base-box strip (C + 7) down to 404.
    const int Y = H - 95;
    fill(dc, 0, 0, 167, Y - 1, kDark);
    fill(dc, 168, C + 7, W, Y - 1, kHighlight);
    fill(dc, 0, Y, W, H, kDark);
    fill(dc, 168, 0, W, C + 6, kFace);
    // The frame around the list ends at Y - 30. This leaves the buttons from SummaryButtonRect (Y
    // - 25 to Y - 3) between the frame and the band.
    DrawRectangle(dc, 171, C + 11, W - 4, Y - 30, kShadow);
    DrawTextAt(dc, 176, 6, QStringLiteral("Base URL"), kText, false);

    DrawTextBox(dc, 7, 6, 159, 400, QStringLiteral("Feature Description"), kHighlight, 0);
    DrawLine(dc, 7, 23, 159, 23, kShadow);
    // The statistics block starts 33 pixels below the value DrawTextBox returns for the wrapped
    // description, so a longer description pushes it down.
    const int h =
        DrawTextBox(dc, 7, 30, 159, H,
                    QStringLiteral("This feature calculates the total file size of all images, sound files, "
                                   "and objects within the current page.  Estimated download times are "
                                   "also given for various network connection speeds.  To verify "
                                   "dependencies on the web, enter a base URL (for relative paths), "
                                   "select the dependencies in the list and press the Verify Selected "
                                   "button."),
                    kFace, DT_WORDBREAK);
    const int i = h + 33;
    DrawTextBox(dc, 7, i + 10, 159, 400, QStringLiteral("Document Statistics"), kHighlight, 0);
    DrawLine(dc, 7, i + 27, 159, i + 27, kShadow);
    // The offsets are measured from i. Lines of one group are 13 pixels apart, and groups are
    // separated by 18.
    const std::pair<int, QString> lines[] = {
        {33, number(s.lineCount) + QStringLiteral(" lines, ") + number(s.textLength) +
                 QStringLiteral(" characters")},
        {46, number(d.TagCount) + QStringLiteral(" tags, ") + number(d.CommentCount) +
                 QStringLiteral(" comments")},
        {64, WorkspacePainter::LinksLine(d)},
        {82, number(d.ImageCount) + QStringLiteral(" images, ") + number(d.SoundCount) +
                 QStringLiteral(" sound files")},
        {95, number(qint64(d.DependencyCount) - d.ImageCount - d.SoundCount) +
                 QStringLiteral(" other dependencies")},
        {108, number(d.DependencyCount) + QStringLiteral(" total dependencies")},
    };
    for (const auto& [k, text] : lines)
        DrawTextBox(dc, 7, i + k, 159, i + 400, text, kFace, DT_SINGLELINE);
    // Only the scripting line may wrap; its box ends at the line above the bottom band.
    DrawTextBox(dc, 7, i + 126, 159, Y - 1, WorkspacePainter::ScriptingLine(d), kFace, DT_WORDBREAK);

    DrawTextAt(dc, 7, Y + 6, QStringLiteral("Weight Summary"), kHighlight, false);
    DrawLine(dc, 7, Y + 23, 160, Y + 23, kShadow);
    const std::tuple<int, const char*, const char*, QString> weights[] = {
        {30, "document", "Document", d.DocumentWeight},
        {50, "shapes", "Dependencies", d.DependencyWeight},
        {70, "web", "Total Weight", d.TotalWeight},
    };
    // Each row is 20 pixels below the last. The 16-pixel icon sits one pixel higher than the text,
    // and the value is right-aligned to x 160.
    for (const auto& [r, image, label, value] : weights) {
        icon(dc, QLatin1String(image), 7, Y + r - 1, 16);
        DrawTextAt(dc, 26, Y + r, QLatin1String(label), kHighlight, false);
        DrawTextBox(dc, 70, Y + r, 160, Y + 400, value, kFace, DT_RIGHT);
    }

    DrawTextAt(dc, 170, Y + 6, QStringLiteral("Download Times (Approximate)"), kHighlight, false);
    DrawLine(dc, 170, Y + 23, 526, Y + 23, kShadow);
    const std::tuple<int, int, const char*, const char*, int, int, QString> times[] = {
        {170, 30, "modem", "14.4kbs", 227, 327, d.DownloadTime14400},
        {170, 50, "modem", "28.8kbs", 227, 327, d.DownloadTime28800},
        {170, 70, "modem", "56kbs (x2)", 227, 327, d.DownloadTime56000},
        {350, 30, "nethood", "64kbs (ISDN1)", 400, 525, d.DownloadTime64000},
        {350, 50, "nethood", "128kbs (ISDN2)", 400, 525, d.DownloadTime128000},
    };
    // There are two columns: modem speeds at x 170, with values right-aligned in 227 to 327, and
    // ISDN speeds at x 350, with values in 400 to 525.
    for (const auto& [x, r, image, label, left, right, value] : times) {
        icon(dc, QLatin1String(image), x, Y + r - 1, 16);
        DrawTextAt(dc, x + 19, Y + r, QLatin1String(label), kHighlight, false);
        DrawTextBox(dc, left, Y + r, right, Y + 400, value, kFace, DT_RIGHT);
    }
}

} // namespace

namespace WorkspacePainter {

QString LinksLine(const DocumentSummary& d) {
    // For 12 links with 3 from image maps, the result is "12 links (3 from image maps)". With none
    // from maps, the parenthesis is left out.
    QString text = number(d.LinkCount) + QStringLiteral(" links");
    if (d.ImageMapLinkCount != 0)
        text += QStringLiteral(" (") + number(d.ImageMapLinkCount) + QStringLiteral(" from image maps)");
    return text;
}

QString ScriptingLine(const DocumentSummary& d) {
    QStringList names;
    if (d.UsesJavaScript)
        names << QStringLiteral("JavaScript");
    if (d.UsesJScript)
        names << QStringLiteral("JScript");
    if (d.UsesVBScript)
        names << QStringLiteral("VBScript");
    // Names always come in the order JavaScript, JScript, VBScript. For example, JavaScript and
    // VBScript give "Uses JavaScript, VBScript".
    return names.isEmpty() ? QStringLiteral("Doesn't use scripting ")
                           : QStringLiteral("Uses ") + names.join(", ");
}

QRect SummaryButtonRect(int k, int height) {
    // Buttons are 90 pixels wide on a 94-pixel pitch, 25 pixels above the bottom band. For
    // example, k = 2 with a height of 500 gives x 359, y 380, 90 by 22.
    return QRect(171 + 94 * k, height - 95 - 25, 90, 22);
}

void Paint(QPainter& dc, const WorkspacePaintState& s) {
    SetBackMode(dc, 1); // transparent
    // Measured once per paint with the font the caller set on the painter. Only the web view's
    // rulers use it.
    const int T = textHeight(dc);
    switch (s.view) {
    case 1:
        paintSource(dc, s);
        break;
    case 2:
        paintDesign(dc, s);
        break;
    case 3:
        paintWeb(dc, s, T);
        break;
    case 4:
        paintSummary(dc, s);
        break;
    // Any other view number leaves the picture unpainted.
    default:
        break;
    }
}

} // namespace WorkspacePainter
