// The channel wizard as the program ships it, run by the real plug-in host
// in a real main window offscreen: both kinds of channel from the Tools
// menu and from the New Document dialog.
#include "Dev/Plugins/ChannelWizard/ChannelMarkup.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/frmMain.h"
#include "platform/Resources.h"
#include "tests/pagewizards/PageWizardRun.h"
#include "tests/support/LoadedMainWindow.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using testenv::button;
using testenv::child;

// Line ends as the editor may keep them, compared as line ends.
QString lines(QString text) {
    // CRLF must be replaced before lone CR. Otherwise each CRLF would become two line breaks.
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

// Answers the wizard window: the kind, the main page, then Next to the end
// and Finish.
void answerWizard(testenv::LoadedMainWindow& main, bool netCaster) {
    // The handler runs when the host opens the wizard as a dialog. It must be registered before
    // the call that opens it.
    main.ui.onDialog([netCaster](QDialog& window) {
        window.show();
        EXPECT_EQ(window.windowTitle(), "Channel Wizard");
        // opgType1 selects the second kind, opgType0 the first. The fields filled below are the
        // same for both.
        child<QRadioButton>(window, netCaster ? "opgType1" : "opgType0").setChecked(true);
        child<QComboBox>(window, "cboURL0").setEditText("http://site.example/news.html");
        child<QLineEdit>(window, "txtMainTitle").setText("News & more");
        // Index 0 is "window", the mode that answeredScript expects.
        child<QComboBox>(window, "cboNCMode").setCurrentIndex(0);
        // Next is pressed until Finish is enabled, at most six times, since a kind's route to the
        // last step has fewer than six steps.
        for (int i = 0; i < 6 && !button(window, "&Finish").isEnabled(); ++i)
            button(window, "&Next >").click();
        button(window, "&Finish").click();
        EXPECT_FALSE(window.isVisible());
        // The dialog's result is returned to the host as if the user had closed it.
        return window.result();
    });
}

// Only the fields the wizard answers differ from the default Channel, so the file matches what
// Finish writes.
ChannelMarkup::Channel answeredChannel() {
    ChannelMarkup::Channel channel;
    channel.url = "http://site.example/news.html";
    channel.title = "News & more";
    // The level field holds "0" as text and goes into LEVEL unchanged.
    channel.level = "0";
    return channel;
}

// The channel file of the answers, started on the day the run began or,
// when the run went past midnight, on the day it ended.
QString answeredChannelFile(const QDate& runStarted, const QString& shown) {
    // The file carries the run's date, so the run-start date is tried first. If that differs from
    // what the editor shows, today's date is used instead.
    const QString started = ChannelMarkup::ChannelFile(answeredChannel(), runStarted);
    // The comparison goes through lines(), because the editor may have changed the line ends.
    return lines(shown) == lines(started)
               ? started
               : ChannelMarkup::ChannelFile(answeredChannel(), QDate::currentDate());
}

QString answeredScript() {
    ChannelMarkup::Subscription subscription;
    subscription.url = "http://site.example/news.html";
    subscription.title = "News & more";
    // "window" matches cboNCMode index 0 in answerWizard.
    subscription.mode = "window";
    return ChannelMarkup::SubscriptionScript(subscription);
}

class ChannelWizardHostTest : public ::testing::Test {
protected:
    // Only the channel wizard plug-in is loaded. TearDown clears the plug-in folder so later tests
    // don't inherit it.
    void SetUp() override { pagewizards::usePlugins({"TQChannelWizard"}); }
    void TearDown() override { PluginLibrary::SetFolder(QString()); }
};

} // namespace

// From the Tools menu, the first kind opens the channel file in a new document and leaves the open
// page alone. The typed address becomes the only recent address.
TEST_F(ChannelWizardHostTest, FromToolsTheChannelFileOpensInANewDocument) {
    testenv::LoadedMainWindow main;
    main->FunctionDispatch("New");
    // A page is already open, to show that the channel file does not overwrite it.
    main->rtbText()->SetText("<P>mine</P>");
    const int documents = main->documents().DocumentCount();
    answerWizard(main, false);
    // Taken before the wizard runs, so answeredChannelFile can tell a run that crossed midnight.
    const QDate today = QDate::currentDate();
    main->FunctionDispatch("Channel Wizard");
    ASSERT_EQ(main->documents().DocumentCount(), documents + 1);
    const QString shown = main->rtbText()->Text();
    EXPECT_EQ(lines(shown), lines(answeredChannelFile(today, shown)));
    EXPECT_EQ(modMain::GetMRURLs(), "http://site.example/news.html");
}

// From the Tools menu, the second kind inserts the script and link into the open page rather than
// creating a document.
TEST_F(ChannelWizardHostTest, FromToolsTheScriptGoesIntoTheOpenPage) {
    testenv::LoadedMainWindow main;
    main->FunctionDispatch("New");
    const QString page =
        "<html><head><title>t</title></head>\n<body bgcolor=\"white\">\n<p>x</p></body></html>";
    main->rtbText()->SetText(page);
    const int documents = main->documents().DocumentCount();
    answerWizard(main, true);
    main->FunctionDispatch("Channel Wizard");
    // No new document. The edit lands in the current page.
    EXPECT_EQ(main->documents().DocumentCount(), documents);
    EXPECT_EQ(lines(main->rtbText()->Text()),
              lines(ChannelMarkup::InsertSubscription(page, answeredScript()).text));
}

// From the New Document dialog, both kinds create a document. The first kind holds the channel
// file. The second holds the standard page with the script inserted.
TEST_F(ChannelWizardHostTest, FromTheNewDocumentDialogBothKindsMakeANewDocument) {
    const QString standard = ChannelMarkup::StandardPage(platform::LoadResString(7));
    // Each kind gets a fresh main window, so the first run's document doesn't affect the second.
    for (const bool netCaster : {false, true}) {
        testenv::LoadedMainWindow main;
        const int documents = main->documents().DocumentCount();
        // The entry is chosen and the wizard's answers registered before the dialog is shown. Both
        // handlers fire during ShowNewDocumentDialog.
        pagewizards::chooseNewDocumentEntry(main.ui, "Channel Wizard");
        answerWizard(main, netCaster);
        main->documents().ShowNewDocumentDialog();
        ASSERT_EQ(main->documents().DocumentCount(), documents + 1) << netCaster;
        const QString expected = netCaster
                                     ? ChannelMarkup::InsertSubscription(standard, answeredScript()).text
                                     : ChannelMarkup::ChannelFile(answeredChannel(), QDate::currentDate());
        EXPECT_EQ(lines(main->rtbText()->Text()), lines(expected)) << netCaster;
    }
}
