// The plug-ins' drawing module and colour picking: colour texts, drawing on
// an image, the custom colours brought over from the host, and a colour
// button whose pop-up shows the plug-in's own custom cells.
#include "Dev/Plugins/common/frmPlugin.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "controls/HotButton.h"
#include "controls/frmColor.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testenv::FakePluginHost;

// A white RGB32 image, so any pixel a drawing call leaves untouched reads back as 0xFFFFFF through
// valueAt.
QImage whiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Reads a pixel as the module's colour integer, in which red is the low byte: a pure red pixel
// reads 0x0000FF, as the colour-text cases below also show.
int valueAt(const QImage& image, int x, int y) {
    return modGDI::FromQColor(image.pixelColor(x, y));
}

// A one-step wizard with one colour button, the way the wizards carry them.
class ColourWizard : public tq::frmPlugin {
public:
    // One step only, so picFrame(0) exists to hold the button; the button starts white, the colour
    // the Mix test later expects the host's dialog to start from.
    ColourWizard() : frmPlugin(QStringLiteral("Colour Wizard"), 1) {
        button = modPluginGDI::NewColorButton(picFrame(0), 0xFFFFFF);
        button->setGeometry(10, 10, 100, 22);
    }
    // Lives on page 0 of the window; the test reads its Color() before and after the pop-up.
    HotButton* button;
};

// The custom cell `slot` of a shown colour pop-up, as painted.
int customCell(frmColor& popup, int slot) {
    // Custom cells follow 216 other cells in the pop-up's grid: with 18 cells per row and 11
    // pixels per cell after a one-pixel border, slot 0 is cell 216, column 0, row 12, sampled at
    // its centre (6, 138).
    const int cell = 216 + slot;
    // The grab paints the pop-up into an image, so the cell is read as drawn, not from the
    // pop-up's fields.
    const QImage shot = popup.grab().toImage();
    return valueAt(shot, 1 + 11 * (cell % 18) + 5, 1 + 11 * (cell / 18) + 5);
}

void clickButton(HotButton& button) {
    // Two moves inside the button come before the click, so the button has seen the pointer over
    // it when it is pressed.
    QTest::mouseMove(&button, QPoint(4, 4));
    QTest::mouseMove(&button, QPoint(5, 5));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
}

void clickMix(frmColor& popup) {
    // Clicks a fixed point past the same one-pixel border customCell uses; the tests below treat
    // that point as the Mix control, which opens the host's colour dialog.
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(1 + 127, 1 + 177));
}

} // namespace

TEST(PluginColorsTest, ColourTexts) {
    struct ToText {
        int color;
        const char* html;
        const char* named;
    };
    // Colours are given in the module's order, red lowest, so 0x0000FF turns into "#FF0000"; only
    // an exact match gets a name, and 0xC0C0C1, one off Silver, falls back to its hex text.
    for (const ToText& c : std::initializer_list<ToText>{{0x0000FF, "#FF0000", "Red"},
                                                         {0x123456, "#563412", "#563412"},
                                                         {0, "#000000", "Black"},
                                                         {0xC0C0C0, "#C0C0C0", "Silver"},
                                                         {0xC0C0C1, "#C1C0C0", "#C1C0C0"},
                                                         {0x808000, "#008080", "Teal"},
                                                         {0xFFFFFF, "#FFFFFF", "White"}}) {
        EXPECT_EQ(modPluginGDI::ColorToHTML(c.color), c.html) << c.color;
        EXPECT_EQ(modPluginGDI::ColorToHTMLName(c.color), c.named) << c.color;
    }
    struct FromText {
        const char* text;
        int color;
    };
    // Hex text is found after other text and read with trailing text ignored; names match in any
    // case but not with spaces around them; text with neither a '#' nor a name gives -1, while a
    // bare "#" or "#G1G1G1" gives 0.
    for (const FromText& c : std::initializer_list<FromText>{{"#ff0000", 0x0000FF},
                                                             {"#FFF", 0xFF0F00},
                                                             {"teal", 0x808000},
                                                             {"TEAL", 0x808000},
                                                             {" teal", -1},
                                                             {"teal ", -1},
                                                             {"x=#00ff00", 0x00FF00},
                                                             {"#00ff00 and more", 0x00FF00},
                                                             {"# 1", 0x010000},
                                                             {"#1G2H3I", 0x030201},
                                                             {"#G1G1G1", 0},
                                                             {"#", 0},
                                                             {"", -1},
                                                             {"no colour", -1}}) {
        EXPECT_EQ(modPluginGDI::HTMLToColor(c.text), c.color) << c.text;
    }
}

TEST(PluginColorsTest, GradientFillDrawsItsBandsAndSetsStepsZeroTo64) {
    QImage image = whiteImage(140, 20);
    // Zero asks GradientFill to choose the step count; it writes its choice back through the
    // reference, 64 here.
    int steps = 0;
    {
        QPainter p(&image);
        // Horizontal fill (false) over 128 pixels from red to black.
        modPluginGDI::GradientFill(p, 0, 0, 128, 10, 0x0000FF, 0, false, steps);
    }
    EXPECT_EQ(steps, 64);
    // Line i stands at x = 2i, (i - 1) / 64 of the way from red to black,
    // halves going to the even neighbour; the odd columns between are gaps.
    struct Band {
        int x;
        int color;
    };
    for (const Band& band : std::initializer_list<Band>{{2, 0x0000FF},
                                                        {4, 0x0000FB},
                                                        {66, 0x000080},
                                                        {128, 0x000004},
                                                        {1, 0xFFFFFF},
                                                        {0, 0xFFFFFF},
                                                        {129, 0xFFFFFF}}) {
        EXPECT_EQ(valueAt(image, band.x, 5), band.color) << band.x;
    }
    EXPECT_EQ(valueAt(image, 2, 10), 0xFFFFFF) << "a line leaves out its end point";

    QImage few = whiteImage(20, 20);
    int four = 4;
    {
        QPainter p(&few);
        // Vertical fill (true) with four steps given, black to white over a height of 8, so the
        // lines stand at y = 2, 4, 6 and 8.
        modPluginGDI::GradientFill(p, 0, 0, 10, 8, 0, 0xFFFFFF, true, four);
    }
    // A step count that is not zero is kept as given.
    EXPECT_EQ(four, 4);
    EXPECT_EQ(valueAt(few, 3, 2), 0x000000);
    // The second line is a quarter of the way: 255 / 4 = 63.75, which becomes 0x40 in each
    // channel.
    EXPECT_EQ(valueAt(few, 3, 4), 0x404040);
    EXPECT_EQ(valueAt(few, 3, 8), 0xBFBFBF) << "191.25 rounds down";
    // y = 3 falls between two lines and stays white.
    EXPECT_EQ(valueAt(few, 3, 3), 0xFFFFFF);
}

TEST(PluginColorsTest, FramesAndShapes) {
    QImage image = whiteImage(30, 30);
    {
        QPainter p(&image);
        modPluginGDI::Draw3DBox(p, 2, 2, 12, 12, modGDI::BoxRaised, true);
        modPluginGDI::FillRectColor(p, 20, 20, 22, 22, 0x00FF00);
        modPluginGDI::DrawArrowGlyph(p, 15, 2, 0xFF0000, true);
    }
    // TranslateColor of a negated modGDI system-colour index answers that system colour, so the
    // expected edges follow the platform's palette rather than fixed numbers.
    const int dark = modPluginGDI::TranslateColor(-modGDI::COLOR_3DDKSHADOW);
    const int light = modPluginGDI::TranslateColor(-modGDI::COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(valueAt(image, 7, 12), dark) << "raised: dark bottom";
    EXPECT_EQ(valueAt(image, 12, 7), dark) << "raised: dark right";
    EXPECT_EQ(valueAt(image, 7, 2), light) << "raised: light top";
    EXPECT_EQ(valueAt(image, 2, 7), light) << "raised: light left";
    EXPECT_EQ(valueAt(image, 7, 7), 0xFFFFFF);
    EXPECT_EQ(valueAt(image, 22, 22), 0x00FF00) << "both corners filled";
    EXPECT_EQ(valueAt(image, 23, 22), 0xFFFFFF);
    // The small arrow: 5, 3 and 1 pixels.
    EXPECT_EQ(valueAt(image, 19, 2), 0xFF0000);
    // The arrow drawn at (15, 2) ends its top row at x = 19, and its single bottom pixel sits at x
    // = 17 on y = 4.
    EXPECT_EQ(valueAt(image, 20, 2), 0xFFFFFF);
    EXPECT_EQ(valueAt(image, 17, 4), 0xFF0000);
    EXPECT_EQ(valueAt(image, 18, 4), 0xFFFFFF);
    // The right edge counts as outside: in the rectangle from 0 to 10, x = 9 is inside and x = 10
    // is not.
    EXPECT_TRUE(modPluginGDI::PointInRect({0, 0, 10, 10}, 9, 9));
    EXPECT_FALSE(modPluginGDI::PointInRect({0, 0, 10, 10}, 10, 9));
}

TEST(PluginColorsTest, PickColorBringsTheHostsCustomColoursEvenWhenCancelled) {
    // Slot 16 is set before the run so the test can see that bringing colours over leaves it
    // alone.
    modPlugin::CustomColors()[16] = 77;
    EXPECT_EQ(modPlugin::PickColor(nullptr), -1) << "no host, no dialog: a cancel";

    FakePluginHost host;
    platform::ScriptedUi ui;
    // Answers the run's wizard window: inside it PickColor is called twice, a pick and then a
    // cancel, before the window is rejected.
    ui.onDialog([](QDialog& dialog) {
        const std::vector<std::int32_t> answers{0x112233, -1};
        int index = 0;
        for (std::int32_t answer : answers) {
            const int picked = modPlugin::PickColor(&dialog);
            EXPECT_EQ(picked, answer) << index++;
            // Each call copies the host's custom colours back after the dialog, picked or
            // cancelled: slot 0 holds 0x010203 after the first call and 0x0A0B0C after the second,
            // even though that one returns -1.
            EXPECT_EQ(modPlugin::CustomColors()[0], picked == -1 ? 0x0A0B0C : 0x010203);
            EXPECT_EQ(modPlugin::CustomColors()[15], 15);
            EXPECT_EQ(modPlugin::CustomColors()[16], 77) << "slot 16 is never written";
        }
        return int(QDialog::Rejected);
    });
    int dialogs = 0;
    // Fills all 17 of the host's custom slots with their own indices, marks slot 0 by call, and
    // returns a colour the first time and -1 the second.
    host.ColorDialog = [&host, &dialogs](QWidget*, std::int32_t) {
        for (int i = 0; i < 17; ++i)
            host.CustomColors[std::size_t(i)] = i;
        host.CustomColors[0] = dialogs == 0 ? 0x010203 : 0x0A0B0C;
        return ++dialogs == 1 ? 0x112233 : -1;
    };
    // StartPlugin shows the plain zero-page window modally, which the handler above answers.
    modPlugin::StartPlugin(host, [] { return std::make_unique<tq::frmPlugin>(QStringLiteral("Plain"), 0); });
    // Both PickColor calls reached the host's dialog.
    EXPECT_EQ(dialogs, 2);
}

TEST(PluginColorsTest, TheColourPopUpShowsThePluginsCellsAndMixesThroughTheHost) {
    // The module's own custom colours are cleared, so the first pop-up must show zeros and not
    // colours left by earlier tests.
    modPlugin::SetInfo(*tq::FindPluginInfo("TQTableWizard"));
    modPlugin::CustomColors().fill(0);
    FakePluginHost host;
    host.Documents = {""};
    host.Current = 0;
    // Only host slot 0 is coloured; slot 1 stays zero, which the second pop-up's check relies on.
    host.CustomColors[0] = 0x00FF00;
    std::vector<std::int32_t> mixStartedAt;
    // Records the colour each Mix starts from and always answers 0x0000FF, red in the module's
    // order.
    host.ColorDialog = [&](QWidget*, std::int32_t startColor) {
        mixStartedAt.push_back(startColor);
        return 0x0000FF;
    };
    platform::ScriptedUi ui;
    std::vector<int> firstCells;
    bool secondShown = false;
    // Handlers answer dialogs in the order they are registered: this one the wizard, the next two
    // the pop-ups that the button's two clicks open.
    ui.onDialog([&](QDialog& dialog) {
        auto& window = dynamic_cast<ColourWizard&>(dialog);
        window.show();
        EXPECT_EQ(window.button->Color(), 0xFFFFFF);
        // The first click opens the first pop-up; its Mix sets the button to what the host's
        // dialog returned.
        clickButton(*window.button);
        EXPECT_EQ(window.button->Color(), 0x0000FF) << "the Mix dialog's colour, through its name";
        // The second click opens the second pop-up, which is escaped, so the colour stays; Cancel
        // then ends the wizard.
        clickButton(*window.button);
        window.Cancel();
        return int(QDialog::Rejected);
    });
    // The first pop-up shows black custom cells and mixes; the second shows
    // the host's custom colours, brought over by the Mix.
    ui.onDialog([&](QDialog& dialog) {
        auto& popup = dynamic_cast<frmColor&>(dialog);
        popup.show();
        // Sampled before Mix, so they show the module's cleared colours.
        firstCells = {customCell(popup, 0), customCell(popup, 1)};
        clickMix(popup);
        // Mix counts as a choice, not an abort, and its colour comes back as a name.
        EXPECT_FALSE(popup.Aborted);
        EXPECT_EQ(popup.ColorString, "Red");
        return popup.result();
    });
    ui.onDialog([&](QDialog& dialog) {
        auto& popup = dynamic_cast<frmColor&>(dialog);
        popup.show();
        secondShown = true;
        EXPECT_EQ(customCell(popup, 0), 0x00FF00);
        EXPECT_EQ(customCell(popup, 1), 0);
        // Escape aborts the pop-up; its result is still returned as the modal answer.
        QTest::keyClick(&popup, Qt::Key_Escape);
        EXPECT_TRUE(popup.Aborted);
        return popup.result();
    });
    modPlugin::StartPlugin(host, [] { return std::make_unique<ColourWizard>(); });
    EXPECT_EQ(firstCells, std::vector<int>({0, 0}));
    EXPECT_EQ(mixStartedAt, std::vector<std::int32_t>{0xFFFFFF}) << "Mix starts at the button's colour";
    // Every registered handler was used: the wizard and exactly two pop-ups.
    EXPECT_EQ(ui.pendingAnswers(), 0);
    EXPECT_EQ(secondShown, true);
}
