// The image-map editor's settings dialog: what it reads, what OK writes,
// what Cancel leaves alone, and where the colour pop-up opens.
#include "Dev/TQMapper/MapperSettings.h"

#include "Dev/TQMapper/frmMapperSettings.h"
#include "controls/frmColor.h"
#include "core/frmError.h"
#include "tests/mapper/MapperWindowFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

using MapperSettings::OutlineColor;

// Stored setting names under "General", in the same order as the dialog's colour samples and
// MapperSettings' colour indices, so samples() and storedColors() line up entry for entry.
const char* const kColorNames[] = {"ColorUnselected", "ColorHighlighted", "ColorSelected", "ColorDrawn"};

class MapperSettingsTest : public ::testing::Test {
protected:
    // Binds the settings calls to the mapper's store before any dialog is built, since the dialog
    // reads its values in its constructor.
    void SetUp() override { modMain::BindSettings(platform::Program::TQMapper); }

    // Border colours of the four samples as decimal text: the dialog's in-memory state, which OK
    // writes back.
    QStringList samples(const frmMapperSettings& dialog) const {
        QStringList out;
        for (const ShapeSample* sample : dialog.shpColor)
            out << QString::number(sample->BorderColor());
        return out;
    }
    // Stored text for each colour name, "missing" where nothing is stored, as the fixture's
    // stored() reports an absent value.
    QStringList storedColors() const {
        QStringList out;
        for (const char* name : kColorNames)
            out << stored("General", name);
        return out;
    }
    // The next colour pop-up: where it was placed, then the choice made.
    void pick(const QString& colorText, QPoint* placed = nullptr) {
        // Sets the handler for the next dialog the scripted UI opens; the reference cast throws
        // std::bad_cast if that dialog is not the colour pop-up.
        ui.onDialog([colorText, placed](QDialog& dialog) {
            auto& popup = dynamic_cast<frmColor&>(dialog);
            if (placed)
                *placed = popup.pos();
            // An empty choice stands for a cancel: Aborted is set, the colour text becomes
            // "(Cancel)" and the dialog reports Rejected, so the sample keeps its colour.
            popup.Aborted = colorText.isEmpty();
            popup.ColorString = colorText.isEmpty() ? QStringLiteral("(Cancel)") : colorText;
            return popup.Aborted ? int(QDialog::Rejected) : int(QDialog::Accepted);
        });
    }

    // Dialogs opened while a test runs go to the handler given to onDialog instead of waiting for
    // a user.
    platform::ScriptedUi ui;
};

} // namespace

// Only a missing value or the exact text "Upper" checks the upper-case option; a change of letter
// case, a leading space, an empty string and "Lower" all check lower. OK then writes "Upper" or
// "Lower", so a missing value ends up stored as "Upper".
TEST_F(MapperSettingsTest, OnlyExactlyUpperOpensAsUppercase) {
    struct Case {
        const char* stored; // nullptr: nothing stored
        bool upper;
    };
    const Case cases[] = {{nullptr, true},  {"Upper", true}, {"upper", false}, {"UPPER", false},
                          {"Lower", false}, {"", false},     {" Upper", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        // Each case starts from an empty store, so an earlier case's write cannot carry over.
        modMain::DeleteSettings();
        if (c.stored)
            modMain::SaveRegEntry("General", "OutputCase", c.stored);
        frmMapperSettings dialog(nullptr);
        EXPECT_EQ(dialog.opgOutputcase[0]->isChecked(), c.upper);
        EXPECT_EQ(dialog.opgOutputcase[1]->isChecked(), !c.upper);
        dialog.cmdOK_Click();
        EXPECT_EQ(stored("General", "OutputCase"), c.upper ? "Upper" : "Lower");
    }
}

// Stored colour texts as read (the leading number, halves to even, no
// number black) and as OK writes them back, with the sign position.
TEST_F(MapperSettingsTest, ColoursAreReadAsLeadingNumbersAndWrittenWithASignPosition) {
    {
        // With nothing stored, the samples take the defaults, and OK writes each one with a
        // leading space where a sign would go, along with OutputCase "Upper".
        frmMapperSettings dialog(nullptr);
        EXPECT_EQ(samples(dialog), QStringList({"0", "16711680", "255", "65535"}));
        dialog.cmdOK_Click();
        EXPECT_EQ(storedColors(), QStringList({" 0", " 16711680", " 255", " 65535"}));
        EXPECT_EQ(stored("General", "OutputCase"), "Upper");
    }
    struct Case {
        const char* stored;
        qint32 read;
        const char* written;
    };
    // "12.5" reads as 12 and "13.5" as 14, "  42xyz" drops the spaces and the tail, "&HFF" reads
    // as hexadecimal 255, and text with no number reads 0; "-1" writes its minus in the sign
    // position.
    const Case cases[] = {
        {" 255", 255, " 255"}, {"black", 0, " 0"},    {"", 0, " 0"},
        {"12.5", 12, " 12"},   {"13.5", 14, " 14"},   {"  42xyz", 42, " 42"},
        {"-1", -1, "-1"},      {"&HFF", 255, " 255"}, {"16777215", 16777215, " 16777215"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const char* name : kColorNames)
            modMain::SaveRegEntry("General", name, c.stored);
        frmMapperSettings dialog(nullptr);
        EXPECT_EQ(samples(dialog), QStringList(4, QString::number(c.read)));
        dialog.cmdOK_Click();
        EXPECT_EQ(storedColors(), QStringList(4, c.written));
    }
}

TEST_F(MapperSettingsTest, AColourBeyondALongGoesToTheReporter) {
    // "1e20" overflows, so reading ColorSelected reports "Error 6 - Overflow" through the error
    // dialog; the handler presses OK, the sample stays 0, and Drawn is still read.
    modMain::SaveRegEntry("General", "ColorSelected", "1e20");
    QStringList errors;
    ui.onDialog([&errors](QDialog& dialog) {
        errors << dynamic_cast<frmError&>(dialog).ErrorLine();
        dialog.findChild<QPushButton*>("cmdOK")->click();
        return dialog.result();
    });
    frmMapperSettings dialog(nullptr);
    EXPECT_EQ(errors, QStringList({"Error 6 - Overflow"}));
    // Going on reads the colour after it.
    EXPECT_EQ(samples(dialog), QStringList({"0", "16711680", "0", "65535"}));
}

TEST_F(MapperSettingsTest, PickedColoursLiveInTheSamplesUntilOkAndCancelWritesNothing) {
    modMain::SaveRegEntry("General", "OutputCase", "Upper");
    {
        frmMapperSettings dialog(nullptr);
        // Each pick is queued just before the click that opens its pop-up: "#00FF00" shows as
        // 65280, the cancelled pick leaves Selected at 255, and "Red" gives Drawn 255.
        pick("#00FF00");
        dialog.cmdColor_Click(MapperSettings::Unselected);
        pick(""); // Esc, the Cancel cell or a cancelled Mix dialog
        dialog.cmdColor_Click(MapperSettings::Selected);
        pick("Red");
        dialog.cmdColor_Click(MapperSettings::Drawn);
        EXPECT_EQ(samples(dialog), QStringList({"65280", "16711680", "255", "255"}));
        dialog.opgOutputcase[1]->setChecked(true);
        EXPECT_EQ(storedColors(), QStringList(4, "missing")) << "nothing is written before OK";
        dialog.cmdCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Cancel leaves the store as it was, so a new dialog reads the defaults again.
    EXPECT_EQ(storedColors(), QStringList(4, "missing"));
    EXPECT_EQ(stored("General", "OutputCase"), "Upper");
    frmMapperSettings again(nullptr);
    EXPECT_EQ(samples(again), QStringList({"0", "16711680", "255", "65535"}));
    // "#0000FF" yields 16711680, the value Highlighted already had, so the list written after OK
    // equals the defaults with their sign spaces.
    pick("#0000FF");
    again.cmdColor_Click(MapperSettings::Highlighted);
    again.cmdOK->click();
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(storedColors(), QStringList({" 0", " 16711680", " 255", " 65535"}));
}

// PopupTop returns buttonBottom + 1 when the pop-up then ends at or above screenBottom (706 + 1 +
// 193 = 900), else buttonTop - popupHeight - 1, as in 684 - 193 - 1 = 490 and 850 - 193 - 1 = 656.
TEST(MapperSettingsPopup, OpensBelowTheButtonUnlessTheScreenEndsFirst) {
    struct Case {
        int buttonTop, buttonBottom, popupHeight, screenBottom, top;
    };
    const Case cases[] = {
        {100, 123, 193, 900, 124}, // room below
        {683, 706, 193, 900, 707}, // the pop-up's bottom falls exactly on the screen's
        {684, 707, 193, 900, 490}, // one pixel more: above the button
        {850, 873, 193, 900, 656},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapperSettings::PopupTop(c.buttonTop, c.buttonBottom, c.popupHeight, c.screenBottom), c.top)
            << c.buttonTop;
}

TEST_F(MapperSettingsTest, ThePopUpOpensAtTheButtonsLeftEdge) {
    frmMapperSettings dialog(nullptr);
    // The dialog is shown so that mapToGlobal gives real screen positions; the y check accepts
    // either branch of PopupTop, because the button's place on the screen decides which one
    // applies.
    dialog.show();
    QPushButton* button = dialog.cmdColor[MapperSettings::Drawn];
    QPoint placed;
    pick("", &placed);
    dialog.cmdColor_Click(MapperSettings::Drawn);
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(placed.x(), corner.x());
    EXPECT_TRUE(placed.y() == corner.y() + button->height() + 1 || placed.y() < corner.y()) << placed.y();
}

// The "Settings" command: the dialog, then the colours read again and the
// canvas repainted, whichever button closed it.
TEST_F(MapperWindowTest, SettingsReadsTheColoursAgainAfterOkOrCancel) {
    start(mapPath);
    // The pixel at (10, 25) lies on the left edge of the first rectangle (COORDS 10, 10, 60, 40).
    const auto outline = [this] { return window->picImage()->Backing().pixelColor(10, 25); };
    EXPECT_EQ(outline(), QColor(0, 0, 0));
    modMain::SaveRegEntry("General", "ColorSelected", " 65280");
    // The first Settings run is closed with Cancel; the store was changed beforehand, so
    // ColorSelected becoming 65280 shows the colours are read again anyway.
    ui.onDialog([this](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "frmSettings");
        EXPECT_EQ(dialog.parentWidget(), window.get());
        return int(QDialog::Rejected);
    });
    window->ExecuteCommand("Settings");
    EXPECT_EQ(window->Model().ColorSelected, 65280);
    ui.onDialog([](QDialog& dialog) {
        auto& settings = dynamic_cast<frmMapperSettings&>(dialog);
        // The second run changes the Unselected sample and the case, then presses OK. The outline
        // pixel then shows 0x123456 with its bytes reversed (red 0x56, green 0x34, blue 0x12), and
        // the map source is written in lower case.
        settings.shpColor[MapperSettings::Unselected]->setBorderColor(0x123456);
        settings.opgOutputcase[1]->setChecked(true);
        settings.cmdOK_Click();
        return settings.result();
    });
    window->ExecuteCommand("Settings");
    EXPECT_EQ(window->Model().ColorUnselected, 0x123456);
    EXPECT_EQ(window->Model().ColorSelected, 65280);
    EXPECT_EQ(outline(), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(stored("General", "OutputCase"), "Lower");
    EXPECT_TRUE(window->Model().GetMapSource().startsWith("<map"));
}
