// The wizard window frame offscreen, against a recording host: its layout,
// the step switch, keys that press nothing, the close box, the side picture
// and the recent-address combo boxes.
#include "Dev/Plugins/common/frmPlugin.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "core/modGDI.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testenv::FakePluginHost;

// A wizard that counts its handlers' calls.
class CountingWizard : public tq::frmPlugin {
public:
    // Each handler override only counts, so a test sees which ones a key or click reached without
    // any page logic running.
    explicit CountingWizard(int pages) : frmPlugin(QStringLiteral("Counting Wizard"), pages) {}
    int unloads = 0;
    int nexts = 0;
    int finishes = 0;

protected:
    void Form_Unload() override { ++unloads; }
    void cmdNext_Click() override { ++nexts; }
    void cmdFinish_Click() override { ++finishes; }
};

// Runs the start sequence with a wizard window of `pages` pages, handing
// the shown window to `drive`; answers the run's result.
tq::Truth run(FakePluginHost& host, int pages, const std::function<void(CountingWizard&)>& drive) {
    // The scripted UI answers the modal window that StartPlugin shows.
    platform::ScriptedUi ui;
    ui.onDialog([&drive](QDialog& dialog) {
        auto& window = dynamic_cast<CountingWizard&>(dialog);
        window.show();
        drive(window);
        // A drive that leaves the window open gets it cancelled here, so the modal run ends
        // instead of waiting.
        if (window.isVisible())
            window.Cancel();
        // The window's own result is the modal answer, so a close or Cancel inside drive is
        // reported as it happened.
        return window.result();
    });
    return modPlugin::StartPlugin(host, [pages] { return std::make_unique<CountingWizard>(pages); });
}

// One character per page, '1' where the page would be visible; isVisibleTo asks relative to the
// window, so this works before the window is shown.
QString shownPages(const tq::frmPlugin& window) {
    QString shown;
    for (int i = 0; i < window.PageCount(); ++i)
        shown += window.picFrame(i)->isVisibleTo(const_cast<tq::frmPlugin*>(&window)) ? u'1' : u'0';
    return shown;
}

// One character per button, '1' where enabled, in the order Previous, Next, Finish.
QString buttonStates(const tq::frmPlugin& window) {
    QString states;
    for (const QPushButton* button : {window.cmdPrevious(), window.cmdNext(), window.cmdFinish()})
        states += button->isEnabled() ? u'1' : u'0';
    return states;
}

class WizardFrameTest : public ::testing::Test {
protected:
    // Each test runs as TQFrameWizard unless it sets other info; the fixture's host lives as long
    // as the test.
    void SetUp() override { modPlugin::SetInfo(*tq::FindPluginInfo("TQFrameWizard")); }
    FakePluginHost host;
};

} // namespace

TEST_F(WizardFrameTest, LayoutAndStatesBeforeTheFirstStep) {
    struct Case {
        int pages;
        const char* shown;
        const char* buttons; // Previous, Next, Finish
    };
    // Before any ShowStep, a single page (or none) is shown at once with only Finish enabled; with
    // more pages every page stays hidden and only Next is enabled.
    const Case cases[] = {{0, "", "001"}, {1, "1", "001"}, {3, "000", "010"}, {8, "00000000", "010"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        CountingWizard window(c.pages);
        EXPECT_EQ(shownPages(window), c.shown);
        EXPECT_EQ(buttonStates(window), c.buttons);
    }
    CountingWizard window(2);
    EXPECT_EQ(window.windowTitle(), "Counting Wizard");
    // At 15 twips a pixel: 7380 / 15 = 492 and 5055 / 15 = 337.
    EXPECT_EQ(window.size(), QSize(492, 337)) << "7380 x 5055 twips";
    EXPECT_EQ(window.imgPlugin()->geometry(), QRect(8, 8, 125, 280));
    // The page frame starts 10 pixels right of the side picture, which ends at 8 + 125 = 133.
    EXPECT_EQ(window.picFrame(1)->geometry(), QRect(143, 32, 342, 256));
    EXPECT_EQ(window.cmdCancel()->geometry(), QRect(152, 308, 80, 23));
    EXPECT_EQ(window.cmdFinish()->geometry(), QRect(406, 308, 80, 23));
    EXPECT_EQ(window.cmdCancel()->text(), "&Cancel");
    EXPECT_EQ(window.cmdPrevious()->text(), "< &Previous");
    EXPECT_EQ(window.cmdNext()->text(), "&Next >");
    EXPECT_EQ(window.cmdFinish()->text(), "&Finish");
    EXPECT_EQ(window.Label1()->text(), "Wizard Description");
    // Indexes outside 0 to PageCount() - 1 answer nullptr rather than failing.
    EXPECT_EQ(window.picFrame(2), nullptr);
    EXPECT_EQ(window.picFrame(-1), nullptr);
    // The etched line above the buttons: shadow over highlight.
    const QImage shot = window.grab().toImage();
    // The line is painted, so it is read from a grab of the window; y = 297 and 298 lie just above
    // the buttons at y = 308.
    EXPECT_EQ(shot.pixelColor(200, 297), modGDI::ToQColor(-modGDI::COLOR_BTNSHADOW));
    EXPECT_EQ(shot.pixelColor(200, 298), modGDI::ToQColor(-modGDI::COLOR_BTNHIGHLIGHT));
}

TEST_F(WizardFrameTest, ShowStepShowsOnePageWithItsHeaderAndButtons) {
    CountingWizard window(4);
    // Arguments: header, Previous, Next and Finish enabled, then the page index; page 3 is the
    // last of four.
    window.ShowStep("Step 4 of 4", true, false, true, 3);
    EXPECT_EQ(shownPages(window), "0001");
    EXPECT_EQ(buttonStates(window), "101");
    EXPECT_EQ(window.Label1()->text(), "Step 4 of 4");
    // The header label grows to fit its text rather than clipping it.
    EXPECT_GE(window.Label1()->width(), window.Label1()->fontMetrics().horizontalAdvance("Step 4 of 4"));
    window.ShowStep("Step 1 of 4", false, true, false, 0);
    EXPECT_EQ(shownPages(window), "1000");
    EXPECT_EQ(buttonStates(window), "010");
    // A page that does not exist: every page hidden, header and buttons set.
    window.ShowStep("Nowhere", true, true, true, 9);
    EXPECT_EQ(shownPages(window), "0000");
    EXPECT_EQ(buttonStates(window), "111");
    EXPECT_EQ(window.Label1()->text(), "Nowhere");
}

TEST_F(WizardFrameTest, EnterAndEscPressNothingAndTheCloseBoxCancels) {
    int unloads = -1;
    // The last of two pages with Next and Finish both enabled, so a key that pressed either would
    // show in the counts.
    const tq::Truth result = run(host, 2, [&unloads](CountingWizard& window) {
        window.ShowStep("Last", true, true, true, 1);
        // Each key is tried with each button focused in turn, so Return, Enter and Escape press
        // nothing wherever the focus is.
        for (QPushButton* button : {window.cmdCancel(), window.cmdNext(), window.cmdFinish()}) {
            button->setFocus();
            QTest::keyClick(&window, Qt::Key_Return);
            QTest::keyClick(&window, Qt::Key_Enter);
            QTest::keyClick(&window, Qt::Key_Escape);
        }
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.nexts + window.finishes, 0);
        EXPECT_EQ(window.unloads, 0);
        // The close box hides the window and rejects it, which counts as the one unload.
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), QDialog::Rejected);
        window.Cancel(); // a second way out does not unload twice
        // Read inside drive, since the window is gone once run returns.
        unloads = window.unloads;
    });
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(result, tq::TruthTrue) << "only the project wizard reports a cancel";
}

// Alt and a disabled button's letter (Next on the last page) does nothing:
// the focused box types no letter; an enabled button's letter presses it.
TEST_F(WizardFrameTest, ADisabledButtonsKeyDoesNothing) {
    run(host, 2, [](CountingWizard& window) {
        // The last of two pages with Next disabled and Finish enabled.
        window.ShowStep("Last", true, false, true, 1);
        window.activateWindow();
        // ASSERT inside the lambda only leaves drive; run still cancels the window afterwards.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "shortcuts work in the active window";
        // Parented to the page, so the window deletes it.
        auto* box = new QLineEdit(window.picFrame(1));
        box->show();
        box->setFocus();
        // Alt+N matches the disabled "&Next >" and is swallowed: nothing typed, nothing clicked.
        QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(window.nexts, 0);
        // Alt+F matches the enabled "&Finish".
        QTest::keyClick(box, Qt::Key_F, Qt::AltModifier);
        // A button's key clicks it after the press is shown.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.finishes == 1; }, testenv::kWaitMs));
        // Without Alt the key goes to the box.
        QTest::keyClick(box, Qt::Key_N);
        EXPECT_EQ(box->text(), "n") << "a plain letter is still typed";
    });
}

TEST_F(WizardFrameTest, TheSidePictureComesFromTheHostsImagesFolder) {
    struct Case {
        const char* component;
        QStringList files; // pictures in the images folder
        QSize shown;       // an empty size: no picture
    };
    // A component's own picture wins over genericwiz.jpg when both are there; with no picture at
    // all the side picture stays empty.
    const Case cases[] = {
        {"TQFrameWizard", {"genericwiz.jpg"}, QSize(125, 280)},
        {"TQFrameWizard", {}, QSize()},
        {"TQProjectWizard", {"genericwiz.jpg", "projectwiz.jpg"}, QSize(40, 300)},
        {"TQButtonWizard", {"genericwiz.jpg", "buttonwiz.jpg"}, QSize(40, 300)},
        {"TQButtonWizard", {"genericwiz.jpg"}, QSize(125, 280)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.files.join(',').toStdString());
        // A fresh host per case, so pictures saved for one case never show in the next.
        FakePluginHost fake;
        QDir().mkpath(fake.Plugin_ImagesPath());
        for (const QString& file : c.files) {
            // The generic picture has the frame's size; the others differ.
            QImage picture(file == "genericwiz.jpg" ? QSize(125, 280) : QSize(40, 300), QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            ASSERT_TRUE(picture.save(fake.Plugin_ImagesPath() + file));
        }
        modPlugin::SetInfo(*tq::FindPluginInfo(c.component));
        // Starts at an impossible size, so a drive that never ran fails the check.
        QSize shown(-2, -2);
        run(fake, 3, [&shown](CountingWizard& window) {
            const QPixmap picture = window.imgPlugin()->pixmap();
            shown = picture.isNull() ? QSize() : picture.size();
            // Shown as it is: a larger picture is clipped, not scaled.
            EXPECT_EQ(window.imgPlugin()->size(), QSize(125, 280));
        });
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(WizardFrameTest, RecentAddressCombosKeepTheHostsOrder) {
    struct Case {
        QStringList recent;
        QStringList items;
    };
    // Entries are trimmed and kept in the host's order; an empty list leaves an empty combo.
    const Case cases[] = {
        {{}, {}},
        {{"http://a.example/", " http://b.example/ ", "c"}, {"http://a.example/", "http://b.example/", "c"}},
    };
    for (const Case& c : cases) {
        host.RecentURLs = c.recent;
        run(host, 1, [&c](CountingWizard& window) {
            QComboBox combo(&window);
            // A left-over item shows that FillURLCombo clears the combo before filling it.
            combo.addItem("left over");
            tq::frmPlugin::FillURLCombo(&combo);
            QStringList items;
            for (int i = 0; i < combo.count(); ++i)
                items << combo.itemText(i);
            EXPECT_EQ(items, c.items);
        });
    }
    // RecordURLCombo takes the edit text, trims it and puts it first in the host's list, which
    // outlives the run.
    run(host, 1, [](CountingWizard& window) {
        QComboBox combo(&window);
        combo.setEditable(true);
        combo.setEditText("  http://new.example/  ");
        tq::frmPlugin::RecordURLCombo(&combo);
    });
    EXPECT_EQ(host.RecentURLs.first(), "http://new.example/");
}
