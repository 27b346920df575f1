// The frame wizard's window on a host without a main window: the steps,
// clicks on the sample box, the attribute page and where Finish writes.
#include "Dev/Plugins/FrameWizard/SampleBox.h"
#include "Dev/Plugins/FrameWizard/frmFrameWizard.h"
#include "Dev/Plugins/common/PluginInfo.h"
#include "Dev/Plugins/common/modPlugin.h"
#include "platform/UiSeam.h"
#include "tests/support/FakePluginHost.h"
#include "tests/support/WindowChildren.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using testenv::child;
using testenv::FakePluginHost;

QStringList texts(const frmFrameWizard& window) {
    QStringList result;
    const FrameTree& tree = window.Frames().Tree();
    // The same index-order listing as in the set's own tests, read from the tree the window holds.
    for (int i = 0; i < tree.Count(); ++i)
        result << tree.Text(i);
    return result;
}

// A press of button at the given fractions of the sample box's drawing
// area, taken to the pixel at or after that point.
void clickSample(frmFrameWizard& window, Qt::MouseButton button, double fx, double fy) {
    auto* box = window.findChild<SampleBox*>("picSample");
    const QSize area = box->InnerSize();
    // InnerSize is the drawing area without the border, and a fraction f maps to pixel ceil(f *
    // (size - 1)), so 0 is the first pixel. Adding contentsRect().topLeft() turns that pixel into
    // a widget position inside the border.
    const QPoint at(int(std::ceil(fx * (area.width() - 1))), int(std::ceil(fy * (area.height() - 1))));
    QTest::mouseClick(box, button, {}, at + box->contentsRect().topLeft());
}

QString header(frmFrameWizard& window) {
    // Label1 holds the current step's title, which the tests use to tell the steps apart.
    return window.Label1()->text();
}

void chooseTemplate(frmFrameWizard& window, int n) {
    auto& list = child<QComboBox>(window, "cboTemplates");
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is raised by hand to make the window load the template.
    list.setCurrentIndex(n);
    emit list.activated(n);
}

class FrameWizardWindowTest : public ::testing::Test {
protected:
    // The plug-in info is looked up by name and dereferenced without a check, so every test needs
    // TQFrameWizard to be registered.
    void SetUp() override { modPlugin::SetInfo(*tq::FindPluginInfo("TQFrameWizard")); }

    // Runs the wizard on host with work driving its window.
    void run(const std::function<void(frmFrameWizard&)>& work) {
        // The scripted handler stands in for the modal run: it shows the window, lets work drive
        // it and hands back the dialog's result. It captures work by reference, so it must fire
        // within the StartPlugin call below.
        ui.onDialog([&work](QDialog& dialog) {
            auto& window = dynamic_cast<frmFrameWizard&>(dialog);
            window.show();
            work(window);
            return dialog.result();
        });
        modPlugin::StartPlugin(host, [] { return std::make_unique<frmFrameWizard>(); });
    }

    // ui records each message box and gives the scripted answers; host plays the editor the wizard
    // writes into.
    platform::ScriptedUi ui;
    FakePluginHost host;
};

// Template 1 unchanged and with its default attributes; each line ends in CRLF and nested lines
// start with a tab.
const QString kSidepaneMarkup = "<FRAMESET COLS=\"20%, 80%\">\r\n"
                                "\t<FRAME NAME=\"Frame1\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
                                "\t<FRAME NAME=\"Frame2\" FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
                                "</FRAMESET>\r\n";

} // namespace

TEST_F(FrameWizardWindowTest, TemplatesAndClicksBuildTheFrames) {
    run([this](frmFrameWizard& window) {
        EXPECT_EQ(window.windowTitle(), "Frame Wizard");
        EXPECT_EQ(header(window), "Frameset Template Selection");
        EXPECT_EQ(child<QComboBox>(window, "cboTemplates").currentText(), "Blank Frameset");
        EXPECT_TRUE(child<SampleBox>(window, "picSample").isVisible());
        EXPECT_EQ(texts(window), QStringList({"01"}));
        EXPECT_EQ(window.Frames().NextFrameNumber(), 2);

        // Clicks on the template step change nothing.
        clickSample(window, Qt::LeftButton, 0.5, 0.5);
        EXPECT_EQ(texts(window), QStringList({"01"}));

        // Steps count from 0: step 0 picks the template, step 1 builds the frames and step 2 sets
        // attributes.
        window.cmdNext()->click();
        EXPECT_EQ(header(window), "Frame Construction");
        window.cmdNext()->click();
        // Next from construction with only the single frame shows one message and stays on step 1.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].prompt, "Please add some frames to the frameset first.");
        EXPECT_EQ(window.CurrentStep(), 1);

        clickSample(window, Qt::LeftButton, 0.5, 0.30);
        EXPECT_EQ(texts(window), QStringList({"01ROW", "02   30", "03   70"}));
        // y 0.10 lands in row 02, the upper 30 percent, whose parent divides rows, so the right
        // click divides it into two columns at x 0.5.
        clickSample(window, Qt::RightButton, 0.5, 0.10);
        EXPECT_EQ(texts(window), QStringList({"01ROW", "02COL30", "03   70", "04   50", "05   50"}));
        // The point lies in column 05, which the middle click divides; the two new frames make the
        // next number 8.
        clickSample(window, Qt::MiddleButton, 0.75, 0.10);
        EXPECT_EQ(window.Frames().NextFrameNumber(), 8);

        // Clear leaves the single frame with numbering restarted at 2.
        child<QPushButton>(window, "cmdClear").click();
        EXPECT_EQ(texts(window), QStringList({"01"}));
        EXPECT_EQ(window.Frames().NextFrameNumber(), 2);

        // Previous on construction brings back the chosen template.
        window.cmdPrevious()->click();
        chooseTemplate(window, 2);
        window.cmdNext()->click();
        clickSample(window, Qt::RightButton, 0.5, 0.5);
        EXPECT_EQ(window.Frames().Tree().Count(), 5);
        // Back on step 0 the construction click is dropped and template 2's tree returns
        // unchanged.
        window.cmdPrevious()->click();
        EXPECT_EQ(window.CurrentStep(), 0);
        EXPECT_EQ(texts(window), QStringList({"01ROW", "02   15", "03   85"}));
        window.cmdCancel()->click();
    });
    EXPECT_EQ(host.Documents.size(), 0);
}

TEST_F(FrameWizardWindowTest, TheLimitWarnsAndLeavesTheBoxAlone) {
    run([this](frmFrameWizard& window) {
        window.cmdNext()->click();
        // Each middle click at the left edge divides the leftmost frame in two, adding two frames,
        // until the next number reaches kFrameLimit.
        while (window.Frames().NextFrameNumber() < FrameSet::kFrameLimit)
            clickSample(window, Qt::MiddleButton, 0, 0.5);
        const QStringList before = texts(window);
        clickSample(window, Qt::LeftButton, 0.9, 0.5);
        EXPECT_EQ(texts(window), before);
        // Exactly one message is shown, so the loop's clicks all went through without one.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].prompt, "You may not enter any more frames.");
        window.cmdCancel()->click();
    });
}

TEST_F(FrameWizardWindowTest, AttributesAreStoredPerFrameAndTheSourcesRecorded) {
    // One recent URL, so the source list starts with one entry. The open document's caret sits
    // after <P>, where Finish inserts.
    host.RecentURLs = {"http://a.example/"};
    host.Documents = {"<P>x</P>"};
    host.Current = 0;
    host.SelStart = 3;
    run([this](frmFrameWizard& window) {
        chooseTemplate(window, 1);
        window.cmdNext()->click();
        window.cmdNext()->click();
        EXPECT_EQ(header(window), "Frame Attributes");
        EXPECT_FALSE(child<QLineEdit>(window, "txtName").isEnabled());

        clickSample(window, Qt::LeftButton, 0.1, 0.5);
        // x 0.1 falls in the left column, F02, whose default name is Frame1. The label reads Width
        // because its parent divides columns, and the share is shown read-only.
        EXPECT_EQ(window.SelectedFrameKey(), "F02");
        EXPECT_EQ(child<QLineEdit>(window, "txtName").text(), "Frame1");
        EXPECT_EQ(child<QLabel>(window, "lblWidthHeight").text(), "Width");
        EXPECT_EQ(child<QLineEdit>(window, "txtWidthHeight").text(), "20%");
        EXPECT_FALSE(child<QLineEdit>(window, "txtWidthHeight").isEnabled());
        EXPECT_EQ(child<QComboBox>(window, "cboSRC").count(), 1);
        // Padding spaces, a quote and an unchecked box show what is kept when the frame is left.
        child<QLineEdit>(window, "txtName").setText("  menu\"x  ");
        child<QComboBox>(window, "cboSRC").setEditText(" menu.html ");
        child<QCheckBox>(window, "chkNoResize").setChecked(false);

        // Leaving F02 stores its attributes: the source is trimmed and put first among the host's
        // recent URLs, which adds a second list entry.
        clickSample(window, Qt::LeftButton, 0.6, 0.5);
        EXPECT_EQ(child<QLineEdit>(window, "txtName").text(), "Frame2");
        EXPECT_EQ(host.RecentURLs.first(), "menu.html");
        EXPECT_EQ(child<QComboBox>(window, "cboSRC").count(), 2);
        child<QLineEdit>(window, "txtName").clear();

        clickSample(window, Qt::LeftButton, 0.1, 0.5);
        // The stored name is trimmed, with its quote kept as typed until the markup escapes it.
        EXPECT_EQ(child<QLineEdit>(window, "txtName").text(), "menu\"x");
        EXPECT_EQ(child<QComboBox>(window, "cboSRC").currentText(), "menu.html");
        EXPECT_FALSE(child<QCheckBox>(window, "chkNoResize").isChecked());

        // Going back asks; No keeps the page, Yes keeps the frames.
        ui.answer(platform::vbNo);
        window.cmdPrevious()->click();
        EXPECT_EQ(window.CurrentStep(), 2);
        ui.answer(platform::vbYes);
        window.cmdPrevious()->click();
        EXPECT_EQ(window.CurrentStep(), 1);
        // Yes leaves step 2, drops the selection and the attributes, and keeps the construction
        // tree.
        EXPECT_EQ(window.SelectedFrameKey(), "");
        EXPECT_EQ(texts(window), QStringList({"01COL", "02   20", "03   80"}));
        window.cmdNext()->click();
        clickSample(window, Qt::LeftButton, 0.1, 0.5);
        EXPECT_EQ(child<QLineEdit>(window, "txtName").text(), "Frame1") << "rebuilt with the defaults";
        child<QLineEdit>(window, "txtName").setText("menu\"x");
        child<QComboBox>(window, "cboSRC").setEditText("menu.html");
        // F03 is picked and its name cleared, so its FRAME tag gets no NAME.
        clickSample(window, Qt::LeftButton, 0.6, 0.5);
        child<QLineEdit>(window, "txtName").clear();
        window.cmdFinish()->click();
        EXPECT_FALSE(window.isVisible());
    });
    // The frameset goes in at caret 3 of <P>x</P>, and the quote becomes &quot; with SRC following
    // NAME. NORESIZE is back on F02 because the rebuilt defaults replaced the unchecked box.
    EXPECT_EQ(host.CurrentText(),
              "<P>"
              "<FRAMESET COLS=\"20%, 80%\">\r\n"
              "\t<FRAME NAME=\"menu&quot;x\" SRC=\"menu.html\" FRAMEBORDER=1 SCROLLING=\"Yes\" "
              "NORESIZE>\r\n"
              "\t<FRAME FRAMEBORDER=1 SCROLLING=\"Yes\" NORESIZE>\r\n"
              "</FRAMESET>\r\n"
              "x</P>");
}

TEST_F(FrameWizardWindowTest, FinishWritesAtTheCaretOrANewPageAndNeverIntoTheWrongDocument) {
    struct Case {
        const char* what;
        int callingType;
        bool documentOpen;
        bool refuseNewDocument;
        int documents;
        QString current;
        bool closed;
    };
    // A new page wraps the markup in HTML with a titled head and a NOFRAMES body.
    const QString page =
        QStringLiteral("<HTML>\r\n<HEAD>\r\n\t<TITLE>Site Title</TITLE>\r\n</HEAD>\r\n\r\n") +
        kSidepaneMarkup +
        "\r\n<NOFRAMES><BODY>\r\n"
        "\t<!-- This will only be seen by browsers without frame support -->\r\n"
        "\t<H2>This is a frame-enhanced site</H2>\r\n"
        "\tPlease download a browser which supports frames before viewing this site.\r\n"
        "</BODY></NOFRAMES>\r\n</HTML>";
    // From Tools with a document open, the markup goes in at caret 0 of mine. Without a document,
    // or from New Document, a new page is made. If the host refuses the new document, the window
    // stays open and nothing is written.
    const Case cases[] = {
        {"from Tools with a document", tq::CT_NORMAL, true, false, 1, kSidepaneMarkup + "mine", true},
        {"from Tools without a document", tq::CT_NORMAL, false, false, 1, page, true},
        {"from New Document", tq::CT_NEWDOCUMENTWIZARD, true, false, 2, page, true},
        {"no new document made", tq::CT_NEWDOCUMENTWIZARD, true, true, 1, "mine", false},
    };
    for (const Case& c : cases) {
        // A fresh host per case, so documents, calls and calling type don't carry over.
        host = FakePluginHost();
        host.CallingType = c.callingType;
        host.RefuseNewDocument = c.refuseNewDocument;
        if (c.documentOpen) {
            host.Documents = {"mine"};
            host.Current = 0;
        }
        bool closed = false;
        run([&](frmFrameWizard& window) {
            chooseTemplate(window, 1);
            window.cmdNext()->click();
            window.cmdNext()->click();
            window.cmdFinish()->click();
            // A window still open after Finish is cancelled so that run returns and the loop moves
            // on.
            closed = !window.isVisible();
            if (!closed)
                window.cmdCancel()->click();
        });
        EXPECT_EQ(host.Documents.size(), c.documents) << c.what;
        EXPECT_EQ(host.CurrentText(), c.current) << c.what;
        EXPECT_EQ(closed, c.closed) << c.what;
    }
    // The refused case comes last, so the last message is its notice.
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().prompt,
              "No new document could be opened, so the frames page was not written.");
}

TEST_F(FrameWizardWindowTest, CancelOnEveryStepWritesNothing) {
    for (int step = 0; step < 3; ++step) {
        host = FakePluginHost();
        host.Documents = {"mine"};
        host.Current = 0;
        run([step](frmFrameWizard& window) {
            // Template 5 has more than one frame, so Next leaves construction without any clicks.
            chooseTemplate(window, 5);
            for (int i = 0; i < step; ++i)
                window.cmdNext()->click();
            EXPECT_EQ(window.CurrentStep(), step);
            window.cmdCancel()->click();
            EXPECT_FALSE(window.isVisible());
        });
        // Whatever the step, the document is unchanged and no new document was asked for.
        EXPECT_EQ(host.Documents, QStringList({"mine"})) << step;
        EXPECT_FALSE(host.Calls.contains("NewDocument")) << step;
    }
}
