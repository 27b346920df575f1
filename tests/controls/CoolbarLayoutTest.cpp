// Toolbar layout and painting, checked on the rendered strip.
#include "ControlsTestPalette.h"
#include "controls/Coolbar.h"
#include "controls/IconResources.h"
#include "tests/support/TestEnvironment.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace ctrltest;

namespace {

// A solid 16 x 16 picture, easy to find in the strip.
QPixmap solidPicture(const QColor& color) {
    // Filled entirely, so the picture's top-left pixel is guaranteed to have the colour that
    // pictureOffset looks for.
    QPixmap picture(16, 16);
    picture.fill(color);
    return picture;
}

// Matches none of the fixed palette colours, so a magenta pixel in a shot can only come from a
// solid picture.
const QColor kMagenta(255, 0, 255);

// Each test gets a 400 x 26 Coolbar at the top-left of a shown, active 420 x 60 host. Grabs and
// synthetic mouse events therefore reach a visible widget.
class CoolbarPaint : public ::testing::Test {
protected:
    void SetUp() override {
        // Applied before the bar exists, so the bar draws with the known face, shadow and
        // highlight colours that the tests compare against.
        useFixedLook();
        host.resize(420, 60);
        bar = new Coolbar(&host);
        // The 400 x 26 size is why the border checks sample (399, 0) and (399, 25) as the far
        // corners.
        bar->setGeometry(0, 0, 400, 26);
        host.show();
        host.activateWindow();
        // If the window never becomes active, the ASSERT fails in SetUp and the test body is
        // skipped, so no pixel checks run against an inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host, testenv::kWaitMs));
    }

    // Renders the bar as it looks at this moment; each call takes a new image.
    QImage shot() { return bar->grab().toImage(); }

    // Where the solid picture's top-left corner shows, relative to its place.
    int pictureOffset(const clsCoolbarItem& item) {
        // Looks along the diagonal from the picture's place (ImageLeft, ImageTop) for 0 to 3
        // pixels down and right. A pressed look that shifts the picture by one shows magenta at d
        // = 1.
        const QImage image = shot();
        for (int d = 0; d <= 3; ++d)
            if (image.pixelColor(item.ImageLeft + d, item.ImageTop + d) == kMagenta)
                return d;
        // No magenta on the diagonal. The state test reads this as a greyed picture. The result
        // only makes sense for items that were given solidPicture.
        return -1;
    }

    // x = Left + 5, y = 10 falls inside any button, since every item spans y = 2 to 23.
    void hover(const clsCoolbarItem& item) { QTest::mouseMove(bar, QPoint(item.Left + 5, 10)); }

    QWidget host;
    // Created with the host as its parent, so it is destroyed together with the host.
    Coolbar* bar = nullptr;
};

// Every item type sits on the same row from y = 2 to 23, starting at x = 3. Each item begins one
// pixel after the previous item's Right.
TEST_F(CoolbarPaint, LaysOutEveryTypeFromX3WithoutGaps) {
    QWidget* box = new QWidget;
    box->resize(40, 20);
    bar->Add(CB_IMAGE, "img");
    bar->Add(CB_SELECTOR, "sel");
    bar->Add(CB_SEPARATOR, "sep");
    bar->Add(CB_IMAGETEXT, "it", "&Design");
    bar->Add(CB_TEXT, "txt", " Zoom ");
    bar->Add(CB_CAPTION, "cap", "Type:");
    // The trailing argument is lParam. This space is expected to be 6 wide, while sp0, added
    // without one, is 1 wide.
    bar->Add(CB_SPACE, "sp5", {}, {}, {}, false, false, {}, false, 5);
    bar->Add(CB_OBJECT, "obj", {}, {}, {}, false, false, {}, false, QVariant::fromValue<QWidget*>(box));
    bar->Add(CB_SPACE, "sp0");
    bar->Add(CB_FLATIMAGE, "flat");
    bar->Refresh();
    const QFontMetrics fm(bar->font());
    // Measures with Qt::TextShowMnemonic, so the "&" in "&Design" is treated as an underline
    // marker and not counted as a glyph.
    auto w = [&](const QString& s) { return fm.size(Qt::TextShowMnemonic, s).width(); };
    // Widths in Add order, counted inclusively as Right - Left + 1. For example, the image-text
    // item is 25 plus the width of its caption.
    const int widths[] = {22, 31, 6, 25 + w("&Design"), w(" Zoom ") + 1, w("Type:") + 1, 6, 40, 1, 22};
    int x = 3;
    for (int i = 1; i <= bar->Count(); ++i) {
        const clsCoolbarItem* item = bar->Item(i);
        SCOPED_TRACE(item->Key.toStdString());
        EXPECT_EQ(item->Left, x);
        EXPECT_EQ(item->Right - item->Left + 1, widths[i - 1]);
        EXPECT_EQ(item->Top, 2);
        EXPECT_EQ(item->Bottom, 23);
        // Each expected start is the previous Right + 1, which is what rules out gaps and
        // overlaps.
        x = item->Right + 1;
    }
    EXPECT_EQ(bar->Item("it")->TextLeft, bar->Item("it")->Left + 21);
    // With Left = 3 and Top = 2, the picture sits 3 pixels in and 3 pixels down from its button's
    // corner.
    EXPECT_EQ(bar->Item("img")->ImageLeft, 6);
    EXPECT_EQ(bar->Item("img")->ImageTop, 5);
    // The object widget is re-parented into the bar at the item's Left and the row's top. It is
    // shown at its own unchanged size.
    EXPECT_EQ(box->parentWidget(), bar);
    EXPECT_EQ(box->pos(), QPoint(bar->Item("obj")->Left, 2));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->size(), QSize(40, 20));

    // Clearing removes all items, hides the object widget and moves it to (0, 0), but leaves its
    // size alone.
    bar->Clear();
    EXPECT_EQ(bar->Count(), 0);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->pos(), QPoint(0, 0));
    EXPECT_EQ(box->size(), QSize(40, 20));
}

// The fourth Add argument is a comma list of picture names, and Image becomes the trimmed first
// name. For "new , open", Image is "new" and "open" is loaded. For "new,,open", loading stops
// before "open". For ",open", Image is empty but "open" is still loaded.
TEST_F(CoolbarPaint, PictureListsLoadUpToTheFirstEmptyName) {
    const QPixmap open = controls::LoadIconResource("open");
    ASSERT_FALSE(open.isNull());
    struct Case {
        const char* list;
        const char* shown;
        bool openLoaded;
    } cases[] = {{"new , open", "new", true}, {"new,,open", "new", false}, {",open", "", true}};
    for (const Case& c : cases) {
        // A new toolbar for each case, so pictures loaded in an earlier case cannot make "open"
        // appear loaded.
        Coolbar fresh(&host);
        fresh.resize(100, 26);
        fresh.Add(CB_IMAGE, "a", {}, c.list);
        EXPECT_EQ(fresh.Item("a")->Image, QString(c.shown)) << c.list;
        // Pointing the item at "open" shows whether that name was loaded. The picture region then
        // matches only if it was.
        fresh.Item("a")->Image = "open";
        fresh.Refresh();
        const QImage image = fresh.grab().toImage();
        // The 16 x 16 picture place of a first image item at Left 3. It is converted to RGB32 so
        // the comparison with the composed expectation is exact.
        const QImage place = image.copy(6, 5, 16, 16).convertToFormat(QImage::Format_RGB32);
        QImage expected(16, 16, QImage::Format_RGB32);
        // The open icon drawn over the button face, which is what a loaded picture looks like on
        // an idle button.
        expected.fill(kFace);
        QPainter(&expected).drawPixmap(0, 0, open);
        EXPECT_EQ(place == expected, c.openLoaded) << c.list;
    }
}

// A toolbar laid out and changed while hidden is drawn when it shows, as one drawn in sight all along.
TEST_F(CoolbarPaint, AToolbarChangedWhileHiddenShowsAsOneDrawnInSight) {
    // Adds a toggleable picture, a separator and an image-text item, then toggles the picture and
    // redraws it. The same steps are run on a visible bar and on a hidden one.
    const auto fill = [](Coolbar& toolbar) {
        toolbar.Add(CB_IMAGE, "a", {}, "LOADPARAM", {}, true, false, {}, false, solidPicture(kMagenta));
        toolbar.Add(CB_SEPARATOR, "s");
        toolbar.Add(CB_IMAGETEXT, "t", "&Design");
        toolbar.Refresh();
        toolbar.Item("a")->IsToggled = true;
        toolbar.Redraw("a");
    };
    fill(*bar);
    const QImage seen = shot();

    // Placed below the first bar at the same size, and hidden before any item is added. Layout,
    // the toggle and the redraw all happen while it cannot be seen.
    Coolbar hidden(&host);
    hidden.setGeometry(0, 30, 400, 26);
    hidden.hide();
    fill(hidden);
    hidden.show();
    EXPECT_EQ(hidden.grab().toImage(), seen);
}

// "LOADPARAM" in exactly that case takes the picture from lParam and names it "Loaded<n>", then
// zeroes lParam. The counter survives Clear: a and b use 1 and 2, so c gets "Loaded3". Lower-case
// "loadparam" is kept as a plain name with lParam 7.
TEST_F(CoolbarPaint, LoadParamPicturesAreNumberedForTheToolbarsLife) {
    bar->Add(CB_IMAGE, "a", {}, "LOADPARAM", {}, false, false, {}, false, solidPicture(kMagenta));
    bar->Add(CB_IMAGE, "b", {}, "LOADPARAM", {}, false, false, {}, false, solidPicture(kMagenta));
    bar->Clear();
    bar->Add(CB_IMAGE, "c", {}, "LOADPARAM", {}, false, false, {}, false, solidPicture(kMagenta));
    bar->Add(CB_IMAGE, "d", {}, "loadparam", {}, false, false, {}, false, 7);
    EXPECT_EQ(bar->Item("c")->Image, "Loaded3");
    EXPECT_EQ(bar->Item("c")->lParam, 0);
    EXPECT_EQ(bar->Item("d")->Image, "loadparam");
    EXPECT_EQ(bar->Item("d")->lParam, 7);
    bar->Refresh();
    // Offset 0 means the numbered picture is drawn unshifted at its place.
    EXPECT_EQ(pictureOffset(*bar->Item("c")), 0);
}

// A second Add whose key differs only in case is dropped, and Item lookups ignore case. Index 0,
// an index past Count and an unknown key all give null. Redraw needs the exact stored key: "KEY"
// leaves the toggled look unpainted (offset 0), while "Key" repaints it (offset 1).
TEST_F(CoolbarPaint, KeysAreUniqueWithoutRegardToCaseButRedrawTakesTheExactKey) {
    bar->Add(CB_IMAGE, "Key", {}, "LOADPARAM", {}, false, false, {}, false, solidPicture(kMagenta));
    bar->Add(CB_IMAGE, "KEY");
    EXPECT_EQ(bar->Count(), 1);
    EXPECT_EQ(bar->Item("kEy"), bar->Item(1));
    EXPECT_EQ(bar->Item(0), nullptr);
    EXPECT_EQ(bar->Item(2), nullptr);
    EXPECT_EQ(bar->Item("none"), nullptr);
    bar->Refresh();
    bar->Item("key")->IsToggled = true;
    bar->Redraw("KEY");
    EXPECT_EQ(pictureOffset(*bar->Item(1)), 0);
    bar->Redraw("Key");
    EXPECT_EQ(pictureOffset(*bar->Item(1)), 1);
}

// One expected look per button state. The tables are read in the test body.
struct StateCase {
    const char* name;
    bool toggled;
    bool enabled;
    int mouse; // 0 away, 1 over, 2 pressed over
    std::string background;
    int frame; // 0 none, 1 raised, 2 sunken
    int offset;
};

TEST_F(CoolbarPaint, ButtonStatesFollowTheTables) {
    // For example, "toggled" alone gets the lighter background with a sunken frame and a picture
    // shifted by 1. "toggled pressed" shifts it by 2, and "disabled toggled" has no frame.
    const StateCase cases[] = {
        {"idle", false, true, 0, hex(kFace), 0, 0},
        {"hot", false, true, 1, hex(kFace), 1, 0},
        {"pressed", false, true, 2, hex(kFace), 2, 1},
        {"toggled", true, true, 0, hex(kLight), 2, 1},
        {"toggled hot", true, true, 1, hex(kFace), 2, 1},
        {"toggled pressed", true, true, 2, hex(kFace), 2, 2},
        {"disabled", false, false, 1, hex(kFace), 0, 0},
        {"disabled toggled", true, false, 1, hex(kFace), 0, 1},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the single button with this case's toggled and disabled state; the ninth Add
        // argument is the disabled flag.
        bar->Clear();
        bar->Add(CB_IMAGE, "b", {}, "LOADPARAM", {}, false, c.toggled, {}, !c.enabled,
                 solidPicture(kMagenta));
        bar->Refresh();
        const clsCoolbarItem& item = *bar->Item("b");
        // Moves the mouse away first, so any hover left over from the previous case is dropped
        // before this one is set up.
        QTest::mouseMove(bar, QPoint(300, 10));
        if (c.mouse >= 1)
            hover(item);
        if (c.mouse == 2)
            QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(item.Left + 5, 10));
        const QImage image = shot();
        EXPECT_EQ(px(image, item.Left + 1, item.Bottom - 1), c.background);
        // Indexed by frame. 0 means no frame, so both corners show the background. 1 is raised
        // (highlight top-left, shadow bottom-right), and 2 is sunken, the reverse.
        const std::string topLeft[] = {c.background, hex(kHighlight), hex(kShadow)};
        const std::string bottomRight[] = {c.background, hex(kShadow), hex(kHighlight)};
        EXPECT_EQ(px(image, item.Left, item.Top), topLeft[c.frame]);
        EXPECT_EQ(px(image, item.Right, item.Bottom), bottomRight[c.frame]);
        if (c.enabled)
            EXPECT_EQ(pictureOffset(item), c.offset);
        else
            EXPECT_EQ(pictureOffset(item), -1) << "a disabled picture is greyed";
        // Releases away from the button so the next case starts with no press held.
        if (c.mouse == 2)
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(300, 10));
    }
}

TEST_F(CoolbarPaint, DarkStyleUsesTheShadowEverywhere) {
    // The flag set through ReadProperties is the only property WriteProperties reports back at the
    // end.
    bar->ReadProperties({{"DarkStyle", true}});
    bar->Add(CB_IMAGE, "t", {}, "LOADPARAM", {}, true, true, {}, false, solidPicture(kMagenta));
    bar->Add(CB_IMAGE, "u", {}, "LOADPARAM", {}, false, false, {}, false, solidPicture(kMagenta));
    bar->Refresh();
    const QImage image = shot();
    const clsCoolbarItem& t = *bar->Item("t");
    // With DarkStyle, the corner shows shadow where the normal style draws a highlight border.
    EXPECT_EQ(px(image, 0, 0), hex(kShadow)) << "no outer border";
    EXPECT_EQ(px(image, t.Left + 1, t.Bottom - 1), hex(kShadow));
    EXPECT_EQ(px(image, t.Left, t.Top), hex(kDarkShadow)) << "sunken with the dark shadow";
    EXPECT_EQ(pictureOffset(t), 1);
    // Even the untoggled button's top row takes the shadow colour.
    EXPECT_EQ(px(image, bar->Item("u")->Left, 2), hex(kShadow));
    EXPECT_EQ(bar->WriteProperties(), (QVariantMap{{"DarkStyle", true}}));
}

// A selector pressed on its drop part (Right - 4) and on its main part (Left + 4). The drop press
// leaves the main part raised, sinks the drop part and does not shift the picture. The main press
// sinks both parts and shifts the picture by 1.
TEST_F(CoolbarPaint, SelectorPressedOnEitherPart) {
    bar->Add(CB_SELECTOR, "s", {}, "LOADPARAM", {}, false, false, {}, false, solidPicture(kMagenta));
    bar->Refresh();
    const clsCoolbarItem& s = *bar->Item("s");
    struct Seen {
        std::string mainCorner, dropCorner;
        int picture;
        bool arrowMoved;
    };
    auto look = [&] {
        const QImage image = shot();
        // arrowMoved holds when (Right - 5, 13) has the text colour and (Right - 6, 12) does not.
        // Both presses must meet this test.
        return Seen{px(image, s.Left, s.Top), px(image, s.Right - 8, s.Top), pictureOffset(s),
                    px(image, s.Right - 5, 13) == hex(kText) && px(image, s.Right - 6, 12) != hex(kText)};
    };
    Seen during;
    // Captures the look inside the ButtonPress handler, so it records how the drop press is drawn
    // while the signal is being emitted.
    QObject::connect(bar, &Coolbar::ButtonPress, bar, [&](const QString&, int, int) { during = look(); });
    hover(s);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(s.Right - 4, 10));
    EXPECT_EQ(during.mainCorner, hex(kHighlight));
    EXPECT_EQ(during.dropCorner, hex(kShadow));
    EXPECT_EQ(during.picture, 0);
    EXPECT_TRUE(during.arrowMoved);
    // Ends the drop press before the main-part press starts.
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(s.Right - 4, 10));

    hover(s);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(s.Left + 4, 10));
    const Seen mainPress = look();
    EXPECT_EQ(mainPress.mainCorner, hex(kShadow));
    EXPECT_EQ(mainPress.dropCorner, hex(kShadow));
    EXPECT_EQ(mainPress.picture, 1);
    EXPECT_TRUE(mainPress.arrowMoved);
}

// A separator draws a shadow line at x = 5 from y = 2 to 23, ending before y = 24, with a
// highlight at x = 6. The raised border has highlight at (0, 0) and shadow on the right and
// bottom. A flat border is shadow at every corner, with face just inside.
TEST_F(CoolbarPaint, SeparatorsAndBorders) {
    bar->Add(CB_SEPARATOR, "sep");
    bar->Refresh();
    QImage image = shot();
    EXPECT_EQ(px(image, 5, 2), hex(kShadow));
    EXPECT_EQ(px(image, 5, 23), hex(kShadow));
    EXPECT_EQ(px(image, 5, 24), hex(kFace));
    EXPECT_EQ(px(image, 6, 12), hex(kHighlight));
    EXPECT_EQ(px(image, 0, 0), hex(kHighlight)) << "raised border";
    EXPECT_EQ(px(image, 399, 25), hex(kShadow));
    EXPECT_EQ(px(image, 399, 0), hex(kShadow));

    bar->setFlatBorder(true);
    bar->Refresh();
    image = shot();
    EXPECT_EQ(px(image, 0, 0), hex(kShadow)) << "flat border";
    EXPECT_EQ(px(image, 0, 25), hex(kShadow));
    EXPECT_EQ(px(image, 1, 1), hex(kFace));
}

// With no items, only the border is drawn. The interior is sampled every 7 pixels along y = 12 and
// must all be face colour.
TEST_F(CoolbarPaint, EmptyToolbarDrawsOnlyItsBorder) {
    bar->Refresh();
    const QImage image = shot();
    EXPECT_EQ(px(image, 0, 0), hex(kHighlight));
    EXPECT_EQ(px(image, 399, 25), hex(kShadow));
    for (int x = 1; x < 399; x += 7)
        EXPECT_EQ(px(image, x, 12), hex(kFace));
}

} // namespace
