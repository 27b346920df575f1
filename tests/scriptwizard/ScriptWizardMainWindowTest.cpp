// The script wizard run by the real plug-in host in a real main window
// offscreen: the whole text of a saved CR LF page replaced with nothing of
// the old text left behind, relative image paths, the recent addresses
// after Finish, and Cancel.
#include "Dev/Plugins/ScriptWizard/ScriptEffects.h"
#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "platform/RichTextBox.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/scriptwizard/PanelButton.h"
#include "tests/support/LoadedMainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using testenv::button;
using testenv::child;

const QString kPage = QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>x</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<P>Some "
                                     "text</P>\r\n</BODY>\r\n</HTML>\r\n");

void chooseScript(QWidget& window, const char* text) {
    auto& list = child<QListWidget>(window, "lvwScripts");
    list.setCurrentItem(list.findItems(QString::fromLatin1(text), Qt::MatchExactly).value(0));
    button(window, "&Next >").click();
}

// The wizard's answer: the clock put in with Finish.
int finishTheClock(QDialog& window) {
    window.show();
    chooseScript(window, "Textbox Clock");
    button(window, "&Finish").click();
    return window.result();
}

class ScriptWizardMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { pagewizards::usePlugins({"TQScriptWizard"}); }

    // Opens a page saved with CR LF line ends, unmodified.
    QString openSaved(const QString& name) {
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(kPage.toUtf8()) > 0);
        file.close();
        main->documents().OpenDocument(path, false, false, false);
        EXPECT_FALSE(main->documents().Current()->Modified);
        return path;
    }

    testenv::LoadedMainWindow main;
    QString folder = testenv::makeTempDir("site");
};

} // namespace

TEST_F(ScriptWizardMainWindowTest, TheWholeTextOfACrLfPageIsReplacedAndTheURLRecorded) {
    openSaved("page.html");
    QDir(folder).mkpath("images");
    main.ui.onDialog([&](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Script Wizard");
        chooseScript(window, "Rotating Image Banner");
        child<QLineEdit>(window, "txtFile2").setText(folder + "/images/a.gif");
        scriptwizard::press(window, "picSubFrame7", "&Add");
        child<QComboBox>(window, "cboURL0").setEditText("http://first.example/");
        child<QComboBox>(window, "cboURL2").setEditText(" http://next.example/ ");
        button(window, "&Finish").click();
        EXPECT_FALSE(window.isVisible());
        return window.result();
    });
    main->FunctionDispatch("Script Wizard");
    ScriptEffects::Options options;
    options.Images = {"images/a.gif"};
    const QString expected =
        ScriptEffects::Apply(kPage, ScriptSplice::Locate(kPage), "rotatingimages", options);
    RTFEditor& editor = *main->rtbText();
    EXPECT_EQ(editor.Text().toStdString(), expected.toStdString());
    EXPECT_EQ(editor.TextLen(), expected.size());
    EXPECT_TRUE(main->documents().Current()->Modified);
    EXPECT_TRUE(modMain::GetMRURLs().startsWith("http://next.example/;http://first.example/"))
        << modMain::GetMRURLs().toStdString();
    EXPECT_TRUE(main.ui.messages().empty());
}

TEST_F(ScriptWizardMainWindowTest, TheClockGoesIntoANewDocumentAndCancelLeavesOne) {
    main->documents().NewDocument("", false, false);
    RTFEditor& editor = *main->rtbText();
    editor.SetText(kPage);
    main.ui.onDialog([](QDialog& window) {
        window.show();
        chooseScript(window, "Textbox Clock");
        child<QComboBox>(window, "cboURL1").setEditText("http://cancelled.example/");
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Script Wizard");
    EXPECT_EQ(editor.Text(), kPage);
    EXPECT_FALSE(modMain::GetMRURLs().contains("cancelled"));

    main.ui.onDialog(finishTheClock);
    main->FunctionDispatch("Script Wizard");
    EXPECT_EQ(editor.Text(), ScriptEffects::Apply(kPage, ScriptSplice::Locate(kPage), "textclock", {}));
    EXPECT_TRUE(main->documents().Current()->Modified);
}

TEST_F(ScriptWizardMainWindowTest, APageWithoutHeadIsLeftAsItWas) {
    openSaved("page.html");
    RTFEditor& editor = *main->rtbText();
    editor.SetText("<BODY>\r\n<P>x</P>\r\n</BODY>\r\n");
    main->documents().Current()->Modified = false;
    main.ui.onDialog([](QDialog& window) {
        window.show();
        chooseScript(window, "Message Box on Page Load");
        button(window, "&Finish").click();
        EXPECT_TRUE(window.isVisible());
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Script Wizard");
    EXPECT_EQ(editor.Text(), "<BODY>\r\n<P>x</P>\r\n</BODY>\r\n");
    EXPECT_FALSE(main->documents().Current()->Modified);
    ASSERT_EQ(main.ui.messages().size(), 1u);
    EXPECT_EQ(main.ui.messages().front().title, "Tamvex Script Wizard");
}

// The page is searched while the window goes on taking its messages: an
// ending heard meanwhile leaves the page as it stood and the wizard open.
TEST_F(ScriptWizardMainWindowTest, AnEndingHeardWhileThePageIsSearchedLeavesItAsItStood) {
    openSaved("page.html");
    RTFEditor& editor = *main->rtbText();
    main.ui.onDialog([](QDialog& window) {
        window.show();
        chooseScript(window, "Message Box on Page Load");
        QTimer::singleShot(0, [] { WorkInFlight::StopAll(); });
        button(window, "&Finish").click();
        EXPECT_TRUE(window.isVisible());
        button(window, "&Cancel").click();
        return window.result();
    });
    main->FunctionDispatch("Script Wizard");
    EXPECT_EQ(editor.Text(), kPage);
    EXPECT_FALSE(main->documents().Current()->Modified);
}

// Finish puts back only the stretch the effect changes, as one change: one
// Undo brings the page back, the caret stands after the change and not at
// the end of the page, and every character is coloured as it would be in
// the page opened afresh.
TEST_F(ScriptWizardMainWindowTest, OnlyTheChangedStretchGoesBackAsOneUndoStep) {
    openSaved("page.html");
    main.ui.onDialog(finishTheClock);
    main->FunctionDispatch("Script Wizard");
    const PageEdit edit = ScriptEffects::Edit(kPage, ScriptSplice::Locate(kPage), "textclock", {});
    RTFEditor& editor = *main->rtbText();
    ASSERT_EQ(editor.Text(), edit.AppliedTo(kPage));
    EXPECT_EQ(editor.SelStart(), edit.at + edit.text.size());
    EXPECT_EQ(editor.SelLength(), 0);

    const auto colours = [&editor] {
        const QString text = editor.Text();
        QList<std::int32_t> found;
        for (qsizetype i = 0; i < text.size(); ++i) {
            editor.textBox()->SetSelection(long(i), 1);
            found << (text[i] == u'\r' || text[i] == u'\n' ? -1 : editor.textBox()->SelColor());
        }
        return found;
    };
    const QList<std::int32_t> afterFinish = colours();

    editor.Undo();
    EXPECT_EQ(editor.Text(), kPage);
    editor.LoadText(edit.AppliedTo(kPage));
    EXPECT_EQ(afterFinish, colours());
}
