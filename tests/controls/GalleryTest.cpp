// A gallery window with the tab strip, the drawing primitives and an open
// icon menu, for looking at them as a user would. With TAMVEX_GALLERY_SHOT
// naming a PNG file, the whole screen is saved there (run under a real X
// server for that).
#include "controls/EdgedTab.h"
#include "controls/IconMenu.h"
#include "core/HtmlColors.h"
#include "core/modGDI.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace modGDI;

namespace {

// Paints one of each drawing primitive.
class PrimitivesPanel : public QWidget {
public:
    // Fixed at 420 by 170 so that every primitive drawn below, reaching x 405 and y 165, fits.
    PrimitivesPanel() { setFixedSize(420, 170); }

protected:
    // Paints into an offscreen RGB32 image filled with the button face colour, then copies it to
    // the widget in one draw, so each primitive lands on a known background.
    void paintEvent(QPaintEvent*) override {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(ToQColor(-COLOR_BTNFACE));
        QPainter dc(&image);
        Draw3DBox(dc, 10, 10, 49, 39, BoxRaised, true);
        Draw3DBox(dc, 60, 10, 99, 39, BoxSunken, false);
        // The flat box takes its fill from the painter's brush. The brush is reset to none right
        // after, so later calls do not inherit the white.
        dc.setBrush(ToQColor(0xFFFFFF));
        Draw3DBox(dc, 110, 10, 149, 39, BoxFlat, false);
        dc.setBrush(Qt::NoBrush);
        DrawDropButton(dc, 160, 10, 175, 25, 0, 1);
        DrawDropButton(dc, 180, 10, 195, 25, 2, 2);
        DrawArrowGlyph(dc, 205, 15, 0x800000, true);
        DrawCloseGlyph(dc, 225, 14);
        FillRectColor(dc, 245, 10, 264, 29, HTMLToColor("#FF8000"));
        DrawLine(dc, 275, 10, 335, 10, 0, PS_DASH);
        DrawLine(dc, 275, 15, 335, 15, 0, PS_DOT);
        DrawLine(dc, 275, 20, 335, 35, 0x0000FF);
        DrawRectangle(dc, 345, 10, 405, 35, 0x008000, PS_DASHDOT);
        int steps = 0;
        GradientFill(dc, 10, 50, 200, 60, TranslateColor(-COLOR_BTNFACE), TranslateColor(-COLOR_BTNSHADOW),
                     true, steps);
        int across = 64;
        GradientFill(dc, 210, 50, 405, 60, 0x800000, 0xFFCC99, false, across);
        DrawCaptionPanel(dc, 10, 70, 200, 120, "Find");
        DrawTextAt(dc, 215, 75, "E&nabled text", 0, false);
        DrawTextAt(dc, 215, 95, "&Disabled text", 0, true);
        DrawTextBox(dc, 215, 115, 330, 165, "Wrapped text in a box that breaks its words", 0x800000,
                    DT_WORDBREAK | DT_CENTER);
        DrawFocusBox(dc, 213, 73, 310, 92);
        DrawRotatedText(dc, font().family(), 380, 160, 0, 30, 900, "Tamvex", -COLOR_BTNSHADOW);
        // A transparent 16 by 16 picture with a green disc, drawn once normally and once with the
        // disabled flag set.
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter pp(&picture);
        pp.setBrush(QColor(0, 128, 0));
        pp.drawEllipse(1, 1, 13, 13);
        pp.end();
        DrawListImage(dc, picture, 10, 130, 16, 16, false);
        DrawListImage(dc, picture, 35, 130, 16, 16, true);
        dc.end();
        QPainter(this).drawImage(0, 0, image);
    }
};

// Fills the menu created by Menus().Add() with items, two "-" separators and an entry whose last
// argument names submenu DT, which is added right after. The image loader draws a framed 16 by 16
// square, white for "new" and red for any other name, so items show pictures without image files.
void fillMenu(IconMenu& menu) {
    menu.setImageLoader([](const QString& name) {
        QPixmap p(16, 16);
        p.fill(name == "new" ? QColor(255, 255, 255) : QColor(200, 40, 40));
        QPainter pp(&p);
        pp.setPen(Qt::black);
        pp.drawRect(0, 0, 15, 15);
        return p;
    });
    auto tasks = menu.Menus().Add();
    tasks->Add("New", "&New Document", "Ctrl+N", "new");
    tasks->Add("Open", "&Open...", "Ctrl+O", "open");
    tasks->Add("Bar1", "-");
    tasks->Add("Wrap", "&Word Wrap", "", "", true, true);
    tasks->Add("Lock", "&Lock", "", "open", true, true);
    tasks->Add("Cut", "Cu&t", "Ctrl+X", "open", false, false, true);
    tasks->Add("Paste", "&Paste", "Ctrl+V", "", false, false, true);
    tasks->Add("Bar2", "-");
    tasks->Add("DT", "Insert Date/Time", "", "", false, false, false, "DT");
    auto dt = menu.Menus().Add("DT");
    dt->Add("Date", "Date");
}

} // namespace

// Builds one window with the primitives, an eight-tab strip with the third tab selected and a
// bordered two-tab strip, then opens the icon menu to its right. The only check is that Open's
// highlighted row is painted in the system highlight colour.
TEST(Gallery, ShowsEveryControl) {
    QWidget window;
    window.setWindowTitle("Gallery");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new PrimitivesPanel);
    auto* strip = new EdgedTab;
    for (const char* name : {"General", "Text", "Tables", "Frames", "Lists", "Forms", "Script", "ASP"})
        strip->Add(name, name);
    strip->setSelectedItem(3);
    strip->setFixedHeight(22);
    layout->addWidget(strip);
    auto* bordered = new EdgedTab;
    bordered->Add("a", "Syntax Checker");
    bordered->Add("b", "Thumbnail Images");
    bordered->setBorder(true);
    bordered->setFixedHeight(60);
    layout->addWidget(bordered);
    window.resize(440, 300);
    window.move(20, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    // Refreshed after the window is exposed, so that the strips are placed at their laid-out
    // sizes.
    strip->Refresh();
    bordered->Refresh();

    IconMenu icons;
    fillMenu(icons);
    icons.LoadItemImages();
    std::unique_ptr<QMenu> menu(icons.BuildPopupMenu(1, &window));
    menu->popup(window.mapToGlobal(QPoint(window.width() + 10, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get(), testenv::kWaitMs));
    menu->setActiveAction(menu->actions()[1]);
    // A short wait lets the menu repaint with the new active action before it is grabbed.
    QTest::qWait(50);
    const QRect open = menu->actionGeometry(menu->actions()[1]);
    const QImage shot = menu->grab().toImage();
    // The point 30 pixels into Open's row and one row below its top must show the highlight.
    EXPECT_EQ(shot.pixel(open.left() + 30, open.top() + 1), ToQColor(-COLOR_HIGHLIGHT).rgb());

    const QString file = qEnvironmentVariable("TAMVEX_GALLERY_SHOT");
    if (!file.isEmpty()) {
        // The longer wait gives the menu time to finish drawing before the whole screen, window 0,
        // is grabbed.
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    }
    menu->close();
}
