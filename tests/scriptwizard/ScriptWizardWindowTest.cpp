// The script wizard's window on a host without a main window: the list and
// its pages, the option lists and their warnings, the refusals that leave
// the document alone, and what a finished run hands to the host.
#include "Dev/Plugins/ScriptWizard/ScriptEffects.h"
#include "Dev/Plugins/ScriptWizard/frmScriptWizard.h"
#include "Dev/Plugins/common/WizardClock.h"
#include "controls/FileAddressNote.h"
#include "controls/HotButton.h"
#include "core/Paths.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/scriptwizard/PanelButton.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

using testenv::button;
using testenv::child;

// A host whose document has a file name; it notes the icons asked for.
class ScriptHost : public testenv::FakePluginHost {
public:
    // Under /site/pages, so the picture tests can work out addresses relative to the page's
    // folder.
    QString FileName = QStringLiteral("/site/pages/index.html");
    // Each entry is the icon id and resource type joined by a colon, in the order the window asks
    // for them.
    QStringList Icons;

    QString Plugin_CurrentDocumentFilename() override { return FileName; }
    QString Plugin_PathOnly(const QString& sFile) override { return modMain::PathOnly(sFile); }
    // Notes the request and hands back an empty pixmap, so no icon resource is needed to build the
    // window.
    QPixmap Plugin_LoadResPicture(const QString& Id, std::int32_t ResType) override {
        Icons << Id + ':' + QString::number(ResType);
        return {};
    }
};

// HEAD and BODY on separate lines with CR LF only in between: a page every effect in these tests
// can be spliced into.
const QString kPage =
    QStringLiteral("<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY>\r\n<P>x</P>\r\n</BODY></HTML>");

class ScriptWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Documents = {kPage};
        host.Current = 0;
        host.SelStart = 3;
        // Two recent addresses; the Finish test expects the newly recorded ones to come before
        // them.
        host.RecentURLs = {"http://one.example/", "two.html"};
    }
    // The random source is reset after each test, so the fixed value one test sets does not carry
    // into the next.
    void TearDown() override { WizardClock::SetRandom({}); }

    void run(const std::function<void(frmScriptWizard&)>& drive) {
        pagewizards::runOnFakeHost<frmScriptWizard>(host, ui, "TQScriptWizard", drive);
    }

    // Chooses the effect of a key in the list and goes to its options.
    static void choose(frmScriptWizard& w, const QString& key) {
        auto& list = child<QListWidget>(w, "lvwScripts");
        for (int row = 0; row < list.count(); ++row)
            if (list.item(row)->data(Qt::UserRole).toString() == key)
                list.setCurrentRow(row);
        button(w, "&Next >").click();
    }

    // Gathers the prompt of every message the scripted UI was asked to show, in order.
    QStringList warnings() const {
        QStringList texts;
        for (const platform::MessageRequest& m : ui.messages())
            texts << m.prompt;
        return texts;
    }

    ScriptHost host;
    platform::ScriptedUi ui;
};

} // namespace

TEST_F(ScriptWizardWindowTest, TheListLeadsToEachEffectsPanelAndFocus) {
    run([&](frmScriptWizard& w) {
        EXPECT_EQ(w.windowTitle(), "Script Wizard");
        EXPECT_EQ(w.Label1()->text(), "Script Wizard Description");
        EXPECT_FALSE(w.cmdPrevious()->isEnabled());
        EXPECT_FALSE(w.cmdFinish()->isEnabled());
        auto& list = child<QListWidget>(w, "lvwScripts");
        // Nine effects; the first and last entries pin down the list's order.
        ASSERT_EQ(list.count(), 9);
        EXPECT_EQ(list.item(0)->text(), "Background Color Fade");
        EXPECT_EQ(list.item(8)->text(), "Text Slide Show and Jump to Page");
        // Nothing selected: the effect chosen before, the fade at first.
        button(w, "&Next >").click();
        EXPECT_EQ(w.ChosenScript(), "bgcolorfade");
        EXPECT_EQ(w.Label1()->text(), "Script Configuration");
        EXPECT_TRUE(w.cmdPrevious()->isEnabled());
        EXPECT_FALSE(w.cmdNext()->isEnabled());
        EXPECT_TRUE(w.cmdFinish()->isEnabled());
        EXPECT_TRUE(child<QLabel>(w, "lblFinish").text().startsWith("When the page is loaded"));
        EXPECT_TRUE(child<QWidget>(w, "picSubFrame0").isVisible());
        // On the fade's panel focus goes to the start-colour button, whose default colour is
        // checked next along with the end colour.
        EXPECT_EQ(w.focusWidget(), &child<HotButton>(w, "hbBGFadeStart"));
        EXPECT_EQ(child<HotButton>(w, "hbBGFadeStart").Color(), 255);
        EXPECT_EQ(child<HotButton>(w, "hbBGFadeEnd").Color(), 16777215);
        // panel names the one sub-frame that must be visible and focus the widget that must take
        // focus; a null panel means none is shown and a null focus means Finish has it.
        const struct {
            const char *key, *panel, *focus;
        } cases[] = {
            {"msgbox", "picSubFrame1", "txtMsgBox"},     {"sbscroll", "picSubFrame2", "txtSBScroll"},
            {"tbscroll", "picSubFrame3", "txtTBScroll"}, {"changingimage", "picSubFrame5", "txtFile0"},
            {"dropdownmenu", "picSubFrame6", "cboURL1"}, {"rotatingimages", "picSubFrame7", "txtFile2"},
            {"slideshow", "picSubFrame8", nullptr},      {"textclock", nullptr, nullptr}};
        for (const auto& c : cases) {
            button(w, "< &Previous").click();
            EXPECT_EQ(w.Label1()->text(), "Script Wizard Description");
            choose(w, c.key);
            // Panel 4 is not among the sub-frames; each listed one must be visible only when it is
            // this case's panel.
            for (int panel : {0, 1, 2, 3, 5, 6, 7, 8}) {
                const QString name = QStringLiteral("picSubFrame%1").arg(panel);
                EXPECT_EQ(child<QWidget>(w, name.toLatin1()).isVisible(), c.panel && name == c.panel)
                    << c.key;
            }
            QWidget* focused = w.focusWidget();
            // Focus may sit on a child of the named widget, so its parent's name is accepted too.
            if (c.focus)
                EXPECT_TRUE(focused && (focused->objectName() == c.focus ||
                                        focused->parentWidget()->objectName() == c.focus))
                    << c.key;
            else
                EXPECT_EQ(focused, w.cmdFinish()) << c.key;
        }
        // A double-click opens the options as Next does.
        button(w, "< &Previous").click();
        // Row 3 holds the message box; the double-click signal is emitted directly rather than
        // through a mouse event.
        list.setCurrentRow(3);
        emit list.itemDoubleClicked(list.item(3));
        EXPECT_EQ(w.ChosenScript(), "msgbox");
        EXPECT_EQ(child<QPlainTextEdit>(w, "txtMsgBox").toPlainText(),
                  "This message is displayed when the page is loaded.");
        button(w, "&Cancel").click();
    });
    // Icons in the order the window loads them, each with resource type 1.
    EXPECT_EQ(host.Icons, QStringList({"clock:1", "combobox:1", "open:1", "palette:1", "sbscroll:1",
                                       "textboxscroll:1", "window:1", "image:1"}));
    // Cancel leaves the document as it was and records no recent addresses.
    EXPECT_EQ(host.CurrentText(), kPage);
    EXPECT_FALSE(host.Calls.contains("UpdateMRURLs"));
}

TEST_F(ScriptWizardWindowTest, ListsAddInOrderRemoveTheSelectedEntryAndWarnOnEmptyBoxes) {
    run([&](frmScriptWizard& w) {
        choose(w, "dropdownmenu");
        auto& urls = child<QTreeWidget>(w, "lvwURLs");
        auto& description = child<QLineEdit>(w, "txtURLDesc");
        auto& url = child<QComboBox>(w, "cboURL1");
        EXPECT_EQ(url.count(), 2);
        EXPECT_EQ(url.currentText(), "");
        const auto add = [&] { scriptwizard::press(w, "picSubFrame6", "&Add"); };
        const auto remove = [&] { scriptwizard::press(w, "picSubFrame6", "&Remove"); };
        // Four presses follow: a blank description warns; a description with a blank URL warns;
        // both filled adds the pair as typed, spaces kept; a fourth pair is added into the boxes
        // the last add emptied.
        description.setText("   ");
        add();
        description.setText(" Home ");
        url.setEditText(" ");
        add();
        url.setEditText(" index.html ");
        add();
        description.setText("News");
        url.setEditText("news.html");
        add();
        ASSERT_EQ(urls.topLevelItemCount(), 2);
        EXPECT_EQ(urls.topLevelItem(0)->text(0), " Home ");
        EXPECT_EQ(urls.topLevelItem(0)->text(1), " index.html ");
        // A successful add empties both boxes for the next entry.
        EXPECT_EQ(description.text(), "");
        EXPECT_EQ(url.currentText(), "");
        urls.clearSelection();
        remove();
        EXPECT_EQ(urls.topLevelItemCount(), 2) << "no selected entry, nothing removed";
        urls.topLevelItem(0)->setSelected(true);
        remove();
        ASSERT_EQ(urls.topLevelItemCount(), 1);
        EXPECT_EQ(urls.topLevelItem(0)->text(0), "News");

        button(w, "< &Previous").click();
        choose(w, "rotatingimages");
        // Pressed with the image box empty, so it gives the image warning; the slideshow's first
        // Add below gives the text warning.
        scriptwizard::press(w, "picSubFrame7", "&Add");
        button(w, "< &Previous").click();
        choose(w, "slideshow");
        scriptwizard::press(w, "picSubFrame8", "&Add");
        child<QLineEdit>(w, "txtTextMessage").setText(" say \"hi\" ");
        scriptwizard::press(w, "picSubFrame8", "&Add");
        // The slide is kept as typed, leading and trailing spaces and quotes included.
        EXPECT_EQ(child<QTreeWidget>(w, "lvwSlideShow").topLevelItem(0)->text(0), " say \"hi\" ");
        button(w, "&Cancel").click();
    });
    EXPECT_EQ(warnings(),
              QStringList({"Please enter a description first.", "Please enter a URL first.",
                           "Please enter an image URL first.", "Please enter a text message first."}));
    EXPECT_EQ(ui.messages().front().title, "Tamvex Script Wizard");
    EXPECT_EQ(ui.messages().front().style, platform::vbExclamation);
}

TEST_F(ScriptWizardWindowTest, BadPagesAndOptionsAreRefusedAndTheDocumentStays) {
    // The BODY tag is never closed with '>', so the wizard cannot find the BODY even though the
    // text holds one.
    const QString noBodyEnd = "<HEAD></HEAD><BODY onLoad=\"x()\"";
    struct Case {
        QString page;
        const char* key;
        std::function<void(frmScriptWizard&)> set;
        const char* warning;
        const char* focus;
    };
    // Types text into a box and presses Add on the given panel, the way a user fills a list.
    const auto addTo = [](frmScriptWizard& w, const char* panel, const char* box, const char* text) {
        child<QLineEdit>(w, box).setText(text);
        scriptwizard::press(w, panel, "&Add");
    };
    const auto image = [&](frmScriptWizard& w) { addTo(w, "picSubFrame7", "txtFile2", "a.gif"); };
    const auto slide = [&](frmScriptWizard& w) { addTo(w, "picSubFrame8", "txtTextMessage", "Hi"); };
    // Each case pairs a page and an effect with the warning Finish must give; a focus name, when
    // set, is the box that must hold focus after the warning.
    const Case cases[] = {
        {"<BODY></BODY>",
         "msgbox",
         {},
         "The Script Wizard could not find the document <HEAD> block",
         nullptr},
        {"<P>x</P>", "slideshow", slide, "The Script Wizard could not find the document <HEAD> block",
         nullptr},
        {"<HEAD></HEAD><P>x</P>",
         "textclock",
         {},
         "The Script Wizard could not find the document <BODY>",
         nullptr},
        {noBodyEnd, "bgcolorfade", {}, "The Script Wizard could not find the document <BODY>", nullptr},
        {kPage, "dropdownmenu", {}, "Please add at least one URL.", nullptr},
        {kPage, "rotatingimages", {}, "Please add at least one image.", nullptr},
        {kPage, "slideshow", {}, "Please add at least one text message.", nullptr},
        {kPage, "rotatingimages",
         [&](frmScriptWizard& w) {
             // A valid image is added first so that only the delay text is wrong.
             image(w);
             child<QLineEdit>(w, "txtDelay").setText("5s");
         },
         "Please enter the delay time as a number of seconds, 0 or more.", "txtDelay"},
        {kPage, "slideshow",
         [&](frmScriptWizard& w) {
             slide(w);
             // An empty delay is refused like a non-number.
             child<QLineEdit>(w, "txtTextDelay").setText("");
         },
         "Please enter the delay time as a number of seconds, 0 or more.", "txtTextDelay"},
    };
    for (const Case& c : cases) {
        // A fresh host and UI per case, so each case's messages and document are counted alone and
        // no recent addresses start out present.
        ScriptHost fresh;
        fresh.Documents = {c.page};
        fresh.Current = 0;
        platform::ScriptedUi seam;
        pagewizards::runOnFakeHost<frmScriptWizard>(fresh, seam, "TQScriptWizard", [&](frmScriptWizard& w) {
            choose(w, c.key);
            if (c.set)
                c.set(w);
            // An address is typed so the check below shows that a refused Finish records none.
            child<QComboBox>(w, "cboURL2").setEditText("typed.html");
            button(w, "&Finish").click();
            EXPECT_TRUE(w.isVisible()) << c.key;
            // Page 1 is the options page: a refusal keeps the wizard open where it was.
            EXPECT_EQ(w.CurrentPage(), 1) << c.key;
            if (c.focus) {
                EXPECT_EQ(w.focusWidget(), &child<QLineEdit>(w, c.focus)) << c.key;
            }
            button(w, "&Cancel").click();
        });
        ASSERT_EQ(seam.messages().size(), 1u) << c.key;
        EXPECT_TRUE(seam.messages().front().prompt.startsWith(c.warning)) << c.key;
        EXPECT_EQ(fresh.CurrentText(), c.page) << c.key;
        EXPECT_FALSE(fresh.Calls.contains("DocumentText")) << c.key;
        EXPECT_TRUE(fresh.RecentURLs.isEmpty()) << c.key;
    }
}

TEST_F(ScriptWizardWindowTest, FinishWritesTheWholePageThenRecordsTheThreeURLBoxes) {
    // With the random source fixed at 0.5 the changing image's number comes out as 5000, the value
    // the expected page is built with below.
    WizardClock::SetRandom([] { return 0.5; });
    run([&](frmScriptWizard& w) {
        choose(w, "changingimage");
        child<QLineEdit>(w, "txtFile0").setText(" /site/images/off.gif ");
        child<QLineEdit>(w, "txtFile1").setText("/site/images/on.gif");
        // cboURL0 feeds the link with its spaces kept, yet the recent list below gets it trimmed.
        child<QComboBox>(w, "cboURL0").setEditText(" next.html ");
        // Going to another effect and back keeps the changing-image boxes as typed, and the
        // address typed in cboURL2 meanwhile still counts.
        button(w, "< &Previous").click();
        choose(w, "msgbox");
        child<QComboBox>(w, "cboURL2").setEditText("slides.html");
        button(w, "< &Previous").click();
        choose(w, "changingimage");
        button(w, "&Finish").click();
        EXPECT_FALSE(w.isVisible());
    });
    ScriptEffects::Options o;
    o.LinkURL = " next.html ";
    // The typed full paths are trimmed and written relative to the page's folder /site/pages.
    o.NormalImage = "../images/off.gif";
    o.OverImage = "../images/on.gif";
    o.ImageNumber = 5000;
    EXPECT_EQ(host.CurrentText(),
              ScriptEffects::Apply(kPage, ScriptSplice::Locate(kPage), "changingimage", o));
    // The text first, then the boxes in order: the last one ends up first.
    // The whole page is written through the selection, so the host keeps
    // it as one edit its Undo can take back.
    const qsizetype written = host.Calls.indexOf("SelText");
    EXPECT_GE(written, 0);
    EXPECT_FALSE(host.Calls.contains("DocumentText"));
    // One UpdateMRURLs call per address box, all of them after the text is written.
    EXPECT_EQ(host.Calls.mid(written + 1).filter("UpdateMRURLs").size(), 3);
    // slides.html from box 2 comes first, then next.html from box 0 trimmed; box 1 was left empty
    // and adds nothing, and the older entries follow.
    EXPECT_EQ(host.RecentURLs, QStringList({"slides.html", "next.html", "http://one.example/", "two.html"}));
    EXPECT_TRUE(ui.messages().empty());
}

// A picture is written as the page's folder reaches it: a name typed
// beside or below the page stays that name, escaped as an address; a full
// path becomes the address relative to the page; a web address stays.
TEST_F(ScriptWizardWindowTest, PictureNamesBecomeAddressesThePageReaches) {
    const struct {
        const char* typed;
        const char* written;
    } rows[] = {
        {"a.png", "a.png"},
        {"  a.png  ", "a.png"},
        {"img/my pic #1.png", "img/my%20pic%20%231.png"},
        {"../images/a.gif", "../images/a.gif"},
        {"/site/pages/b.gif", "b.gif"},
        {"/site/images/x y.gif", "../images/x%20y.gif"},
        {"/elsewhere/c.gif", "../../elsewhere/c.gif"},
        {"http://example.com/a.gif?x=1&y=2", "http://example.com/a.gif?x=1&amp;y=2"},
    };
    // Each row starts from the plain page, so its check reads only that row's picture.
    for (const auto& row : rows) {
        host.Documents = {kPage};
        run([&](frmScriptWizard& w) {
            choose(w, "changingimage");
            child<QLineEdit>(w, "txtFile0").setText(row.typed);
            child<QLineEdit>(w, "txtFile1").setText(row.typed);
            button(w, "&Finish").click();
        });
        const QString page = host.CurrentText();
        // Both boxes hold the same text, so the first IMG tag shows how the normal picture was
        // written.
        EXPECT_TRUE(page.contains(QStringLiteral("<IMG SRC=\"%1\" NAME=\"image").arg(row.written)))
            << row.typed << "\n"
            << page.toStdString();
        // A saved page gets no file: address for any of these names.
        EXPECT_FALSE(page.contains("file:")) << row.typed;
    }
    EXPECT_EQ(warnings(), QStringList()) << "pictures the page reaches need no word";
    host.Documents = {kPage};
    run([&](frmScriptWizard& w) {
        choose(w, "rotatingimages");
        // The second path lies in a folder below the page, so it becomes sub/two%202.gif in the
        // script.
        for (const char* typed : {"one.gif", "/site/pages/sub/two 2.gif"}) {
            child<QLineEdit>(w, "txtFile2").setText(typed);
            scriptwizard::press(w, "picSubFrame7", "&Add");
        }
        child<QLineEdit>(w, "txtDelay").setText("2");
        button(w, "&Finish").click();
    });
    // The first image shows in the IMG tag, the second only as rotImage1 in the script.
    EXPECT_TRUE(host.CurrentText().contains("<IMG SRC=\"one.gif\" NAME=\"imageMarquee\""))
        << host.CurrentText().toStdString();
    EXPECT_TRUE(host.CurrentText().contains("rotImage1.src = \"sub/two%202.gif\";"))
        << host.CurrentText().toStdString();
}

// The addresses of a page never saved show nowhere in the program: the user
// hears so once the page is written.
TEST_F(ScriptWizardWindowTest, ANeverSavedDocumentGetsAbsoluteImageAddresses) {
    host.FileName = "document1.html";
    run([&](frmScriptWizard& w) {
        choose(w, "rotatingimages");
        child<QLineEdit>(w, "txtFile2").setText("/site/images/a.gif");
        scriptwizard::press(w, "picSubFrame7", "&Add");
        // Spaces around the delay are dropped, as the written delay = 2 shows.
        child<QLineEdit>(w, "txtDelay").setText(" 2 ");
        button(w, "&Finish").click();
    });
    EXPECT_TRUE(host.CurrentText().contains(
        "<IMG SRC=\"file:///site/images/a.gif\" NAME=\"imageMarquee\" BORDER=0>"));
    EXPECT_TRUE(host.CurrentText().contains("\tdelay = 2;\r\n"));
    // Exactly one message, the note built with false, shown as information rather than a warning.
    ASSERT_EQ(warnings(), QStringList{FileAddressNote::Text(false)});
    EXPECT_EQ(ui.messages().front().style, platform::vbInformation);
}

TEST_F(ScriptWizardWindowTest, MessagesWithQuotesAndLineBreaksStayInTheirLiteral) {
    run([&](frmScriptWizard& w) {
        choose(w, "msgbox");
        child<QPlainTextEdit>(w, "txtMsgBox").setPlainText("say \"hi\"\nthere");
        button(w, "&Finish").click();
    });
    // Each quote gets a backslash and the line break becomes backslash-n, so the message stays one
    // string literal on its own CR LF line.
    EXPECT_TRUE(host.CurrentText().contains("\r\nwindow.alert(\"say \\\"hi\\\"\\nthere\");\r\n"));
}

TEST_F(ScriptWizardWindowTest, BrowsePutsTheChosenPathInItsBox) {
    const QString folder = testenv::makeTempDir("images");
    run([&](frmScriptWizard& w) {
        choose(w, "changingimage");
        QStringList filters;
        // The scripted UI hands the file dialog to this handler, which picks over.gif in the
        // temporary folder and accepts.
        ui.onDialog([&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            filters = files.nameFilters();
            files.setDirectory(folder);
            files.selectFile("over.gif");
            return int(QDialog::Accepted);
        });
        qobject_cast<QAbstractButton*>(&child<QWidget>(w, "cmdBrowse1"))->click();
        EXPECT_EQ(child<QLineEdit>(w, "txtFile1").text(), folder + "/over.gif");
        // The dialog offers the image types first and every file second.
        EXPECT_EQ(filters, QStringList({"Image Files (*.gif *.jpg *.jpeg)", "All Files (*)"}));
        // A cancelled dialog changes nothing.
        qobject_cast<QAbstractButton*>(&child<QWidget>(w, "cmdBrowse1"))->click();
        EXPECT_EQ(child<QLineEdit>(w, "txtFile1").text(), folder + "/over.gif");
        button(w, "&Cancel").click();
    });
}
