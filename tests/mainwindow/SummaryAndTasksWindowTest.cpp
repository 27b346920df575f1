// The Document Summary page and the Tasks view in the real main window.
#include "controls/HotButton.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/WorkInFlight.h"
#include "core/frmClose.h"
#include "core/modGDI.h"
#include "documents/DocumentWorkspace.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/WorkspaceViews.h"
#include "mainwindow/frmMain.h"
#include "options/frmTask.h"
#include "panes/TaskFile.h"
#include "panes/TasksPane.h"
#include "panes/WorkspacePage.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "projects/shared/clsInternetConnection.h"
#include "tests/mainwindow/FakeViewSurfaces.h"
#include "tests/support/FakeOnlineProbe.h"
#include "tests/support/FixtureServer.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Each test gets a loaded main window with fake design and preview surfaces, a fake online probe
// in place of the default one, and its own temporary folder for the pages it writes.
class SummaryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        // Stored before the window loads, so Load reads this StartupDocument value and not one
        // left by an earlier run.
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        testenv::firstRunDone();
        // Installed before the window is made, so the connection checks that follow get the fake's
        // answers instead of probing the network.
        clsInternetConnection::SetDefaultOnlineProbe(
            std::make_shared<FakeOnlineProbe>(OnlineProbe::Lan, true, true));
        window = std::make_unique<frmMain>();
        window->Load();
        window->SetViewSurfaces(new FakeDesignSurface, new FakePreviewBrowser);
        // A fixed size keeps the layout the same on every run; one test checks the exact x
        // positions of the summary buttons.
        window->resize(1000, 700);
        window->show();
        folder = testenv::makeTempDir("summary");
    }

    // Replaces any file of that name (WriteOnly truncates) and returns the full path; the QFile
    // closes as the method returns, so the bytes are on disk before the caller opens the path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder + u'/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    void open(const QString& name, const QString& text) {
        window->documents().OpenDocument(write(name, text.toUtf8()), false, false, false);
    }
    QTreeWidget& list() { return *window->controls()->lvwData; }
    // The text of column c for every top-level row, top to bottom; an empty list when the summary
    // has no rows.
    QStringList column(int c) {
        QStringList texts;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            texts << list().topLevelItem(i)->text(c);
        return texts;
    }
    // Emits the button's Click signal directly; in these tests index 0 is Jump to Tag and index 1
    // verifies the selected rows.
    void click(int button) { emit window->controls()->hbButton[std::size_t(button)]->Click(); }

    // Tests script dialogs on it through onDialog and read back which dialogs appeared through
    // dialogNames.
    platform::ScriptedUi ui;
    std::unique_ptr<frmMain> window;
    QString folder;
};

} // namespace

// The page has one image, with a 2500-byte file beside it, and one mailto anchor. Entering the
// view analyses the page at once, selects both rows and takes the base box's text from the page's
// base element.
TEST_F(SummaryWindow, EnteringTheViewAnalysesThePageAndPaintsIt) {
    write("a.gif", QByteArray(2500, 'x'));
    open("page.html", "<html><base href=\"http://example.invalid/site/\">\n"
                      "<body><img src=\"a.gif\"><a href=\"mailto:me@example.org\">m</a></body></html>");
    window->FunctionDispatch("Document Summary");
    // WorkspaceView 4 is the summary in these tests, and 1 is the source view.
    ASSERT_EQ(window->seams().state.WorkspaceView, 4);
    EXPECT_EQ(column(0), QStringList({"Image", "Anchor"}));
    // 2500 bytes shows as 3KB, not 2KB; the anchor has no size to show.
    EXPECT_EQ(column(3), QStringList({"3KB", "Unknown"}));
    EXPECT_EQ(column(4), QStringList({"000 - Unverified", "000 - Unverified"}));
    EXPECT_EQ(list().selectedItems().size(), 2);
    EXPECT_EQ(window->controls()->cboBaseURL->currentText(), "http://example.invalid/site/");
    EXPECT_EQ(window->workspacePage()->summary().ImageCount, 1);
    // The five buttons stand 94 pixels apart from 171: 171, 265, 359, 453 and 547.
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(window->controls()->hbButton[std::size_t(k)]->x(), 171 + 94 * k);

    // A typed base address survives repaints: only the next analysis sets it.
    window->controls()->cboBaseURL->setEditText("http://127.0.0.1:1/");
    // A forced repaint must leave the typed base in place.
    window->controls()->picWorkspace->repaint();
    EXPECT_EQ(window->controls()->cboBaseURL->currentText(), "http://127.0.0.1:1/");
    const QImage page = window->controls()->picWorkspace->grab().toImage();
    EXPECT_EQ(page.pixelColor(50, 5), modGDI::ToQColor(-21))
        << "the left panel is drawn in the dark shadow colour";

    // Verify the mail address only: no request leaves the machine.
    list().topLevelItem(0)->setSelected(false);
    // Only the mailto row stays selected, so the run checks one row and counts it good without any
    // request.
    click(1);
    EXPECT_EQ(column(4), QStringList({"000 - Unverified", "200 - E-mail address, assuming OK"}));
    EXPECT_EQ(window->StatusPanel("Message")->text(),
              "Verification process complete... 1 of 1 selected dependencies were verified as good.");

    // Jump to Tag puts the caret after the "<" of the tag and shows the source.
    click(0);
    EXPECT_EQ(window->seams().state.WorkspaceView, 1);
    // The caret lands just after the tag's "<", so the three characters starting one before it
    // read "<a ".
    const int caret = window->rtbText()->SelStart();
    EXPECT_EQ(window->rtbText()->Text().mid(caret - 1, 3), "<a ");
}

// An empty start makes neither the list nor the base box: the first switch to the view makes them, and
// the layout that shows them places them by the box's own height.
TEST_F(SummaryWindow, TheListAndBaseBoxAreMadeWhenTheViewFirstShows) {
    MainWindowControls& controls = *window->controls();
    EXPECT_EQ(controls.lvwData.Made(), nullptr);
    EXPECT_EQ(controls.cboBaseURL.Made(), nullptr);
    EXPECT_EQ(window->findChild<QTreeWidget*>("lvwData"), nullptr);

    open("page.html", "<img src=\"a.gif\">");
    window->FunctionDispatch("Document Summary");
    const QComboBox* box = controls.cboBaseURL.Made();
    const QTreeWidget* made = controls.lvwData.Made();
    ASSERT_TRUE(box && made);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(box->height(), box->sizeHint().height());
    // The list starts 12 pixels below the box's hinted height; with a hint of 22 it sits at y 34.
    EXPECT_EQ(made->y(), box->sizeHint().height() + 12);
    EXPECT_EQ(column(0), QStringList({"Image"}));

    // Leaving the view hides both widgets but does not delete them, since the pointers taken above
    // are still read.
    window->FunctionDispatch("Document Source");
    EXPECT_FALSE(made->isVisible());
    EXPECT_FALSE(box->isVisible());
}

TEST_F(SummaryWindow, TheBaseBoxKeepsWhatIsTypedAndInPageAddressesAreSkipped) {
    // Remembers a longer address that begins with what is typed below, so the check shows that the
    // box does not complete the typed text to it.
    modMain::UpdateMRURLs("http://127.0.0.1:1/dir/links.html");
    open("links.html", "<a href=\"#top\">t</a><a href=\"javascript:go()\">j</a>"
                       "<img src=\"data:image/gif;base64,R0lGOD\"><a href=\"tel:+15550100\">call</a>");
    window->FunctionDispatch("Document Summary");
    QLineEdit* typed = window->controls()->cboBaseURL->lineEdit();
    typed->clear();
    typed->setFocus();
    QTest::keyClicks(typed, "http://127.0.0.1:1/");
    EXPECT_EQ(window->controls()->cboBaseURL->currentText(), "http://127.0.0.1:1/")
        << "no completion back to the longer remembered address";
    click(1);
    // The fragment, javascript:, data: and tel: references are all skipped without a fetch, so
    // none counts as good: 0 of 4, 4 skipped.
    EXPECT_EQ(column(4), QStringList(4, "000 - Skipped, not fetched"));
    EXPECT_EQ(window->StatusPanel("Message")->text(),
              "Verification process complete... 0 of 4 selected dependencies were verified as good. "
              "4 skipped (not fetched).");
}

TEST_F(SummaryWindow, ATabChangeAnalysesTheOtherDocument) {
    open("one.html", "<img src=x.gif><img src=y.gif>");
    open("two.html", "<p>no dependencies</p>");
    // This analyses two.html, the last opened and so the current one, which has no references; tab
    // 1 then shows one.html's two images and tab 2 clears them.
    window->FunctionDispatch("Document Summary");
    EXPECT_EQ(list().topLevelItemCount(), 0);
    window->documents().SelectDocumentTab(1);
    EXPECT_EQ(column(1), QStringList({"x.gif", "y.gif"}));
    window->documents().SelectDocumentTab(2);
    EXPECT_EQ(list().topLevelItemCount(), 0) << "another document's rows never stay";
}

// A large page's analysis lets the window's messages run: an ending heard
// meanwhile stops it, and the summary then shows nothing of the page rather
// than a part of it. Left alone, the same analysis lists every reference.
TEST_F(SummaryWindow, AnEndingStopsTheAnalysisOfALargePage) {
    QString page;
    // 20000 lines with one image each make an analysis long enough for queued calls to get a turn.
    for (int i = 0; i < 20000; ++i)
        page += QStringLiteral("<p>line %1 <img src=\"p%1.gif\"></p>\n").arg(i);
    open("large.html", page);
    bool heard = false;
    // A queued call runs only when the event loop gets control, so heard being true proves the
    // analysis pumped messages; the call then stops all work in flight.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            heard = true;
            WorkInFlight::StopAll();
        },
        Qt::QueuedConnection);
    window->FunctionDispatch("Document Summary");
    ASSERT_TRUE(heard) << "the analysis let window messages run";
    EXPECT_EQ(window->seams().state.WorkspaceView, 4);
    EXPECT_EQ(list().topLevelItemCount(), 0);
    EXPECT_EQ(window->workspacePage()->summary().ImageCount, 0);

    // Leaving and returning analyses again with nothing queued to stop it, so all 20000 images are
    // listed.
    window->FunctionDispatch("Document Source");
    window->FunctionDispatch("Document Summary");
    EXPECT_EQ(list().topLevelItemCount(), 20000);
    EXPECT_EQ(window->workspacePage()->summary().ImageCount, 20000);
}

// A verification waiting on a server outlives what the user does meanwhile:
// another view (the status bar rebuilt), a return to the summary (the page
// analysed anew) and Exit. Nothing is written to the panels and rows that
// went; Exit waits for the run, then asks about the unsaved work, which is
// kept.
TEST_F(SummaryWindow, AVerificationOutlivesAViewChangeAReturnAndAnExit) {
    // The server runs the fixture script on a port it picks; the page's relative sources resolve
    // against the base built from that port.
    FixtureServer server(QStringLiteral("http_server.py"), {});
    ASSERT_TRUE(server.started());
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
    const QString draft = write("draft.html", "<p>draft</p>");
    window->documents().OpenDocument(draft, false, false, false);
    // Typing marks the draft modified, which is what makes Exit ask about unsaved work later.
    QTest::keyClicks(window->rtbText()->textBox(), "unsaved ");
    ASSERT_TRUE(window->documents().Current()->Modified);
    // The first row's server answers after ten minutes: only a stop ends its wait.
    open("links.html", "<img src=\"slow\"><img src=\"page\">");
    // The window may delete itself on Exit; the QPointer then turns null, and the ticker tests it
    // before each use.
    QPointer<frmMain> main = window.get();
    // Enters the summary, points the base box at the server and starts verifying; while the run
    // waits, a 50 ms ticker runs the next command on every fifth tick, about one every 250 ms,
    // through the verifier for "Stop" and through the dispatcher otherwise.
    const auto verifyWhile = [&](QStringList commands) {
        main->FunctionDispatch("Document Summary");
        main->controls()->cboBaseURL->setEditText(base);
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++ticks % 5 != 0 || commands.isEmpty() || !main)
                return;
            const QString command = commands.takeFirst();
            if (command == "Stop")
                main->workspacePage()->verifier().Click(DependencyVerifier::Stop);
            else
                main->FunctionDispatch(command);
        });
        ticker.start(50);
        // The emit returns only after the run has ended, because the verification lets the
        // ticker's events run while it waits.
        emit main->controls()->hbButton[1]->Click();
        EXPECT_TRUE(commands.isEmpty()) << "every command ran while the request waited";
    };
    const QString unverified = "000 - Unverified";

    // The first row never answers, so neither row is verified before the stop; the switch to the
    // source view rebuilds the status bar, and the run must not write to it.
    verifyWhile({"Document Source", "Stop"});
    EXPECT_FALSE(window->workspacePage()->verifier().Running());
    EXPECT_EQ(window->seams().state.WorkspaceView, 1);
    if (const QLabel* message = window->StatusPanel("Message")) {
        EXPECT_FALSE(message->text().contains("erification")) << "the source view's own panel is left alone";
    }
    EXPECT_EQ(column(4), QStringList({unverified, unverified}));

    // No Stop is sent this time: the return to the summary analyses the page anew, and the run
    // ends, reporting itself aborted with 0 of 2.
    verifyWhile({"Document Source", "Document Summary"});
    EXPECT_FALSE(window->workspacePage()->verifier().Running());
    EXPECT_EQ(window->seams().state.WorkspaceView, 4);
    EXPECT_EQ(window->StatusPanel("Message")->text(),
              "Verification process aborted... 0 of 2 selected dependencies were verified as good.");
    EXPECT_EQ(column(4), QStringList({unverified, unverified}));

    // As the program does, the closed window deletes itself.
    window.release()->setAttribute(Qt::WA_DeleteOnClose);
    // The close dialog is answered vbYes; the file content checked at the end shows that the typed
    // text was written.
    ui.onDialog([](QDialog& d) {
        static_cast<frmClose&>(d).ReturnValue = platform::vbYes;
        return int(QDialog::Accepted);
    });
    verifyWhile({"Exit"});
    // Right after the run ends, the window is still shown because Exit waited for the run; only
    // after that does the QPointer turn null.
    EXPECT_TRUE(main && main->isVisible()) << "the window waits for the run before it closes";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main; }, testenv::kWaitMs)) << "then it closes";
    EXPECT_EQ(ui.dialogNames().count("frmClose"), 1);
    EXPECT_EQ(testenv::readFile(draft), "unsaved <p>draft</p>") << "the unsaved work was kept";
}

// Rows verified before the user leaves the summary are shown again on the
// return, which analyses the unchanged page anew; the run, whose list went,
// says it ended. A changed page forgets them.
TEST_F(SummaryWindow, VerifiedRowsStayShownAcrossAViewChange) {
    FixtureServer server(QStringLiteral("http_server.py"), {});
    ASSERT_TRUE(server.started());
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.port());
    // Two rows answer at once; the third waits until stopped.
    open("links.html", "<img src=\"page\"><img src=\"missing\"><img src=\"slow\">");
    // The "page" and "missing" rows answer at once, while "slow" keeps the run going until the
    // ticker stops it.
    window->FunctionDispatch("Document Summary");
    window->controls()->cboBaseURL->setEditText(base);
    const QString unverified = "000 - Unverified";
    QStringList shownBeforeLeaving;
    QStringList shownOnReturn;
    window->workspacePage()->verifier().Click(DependencyVerifier::SelectAll);
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The body runs once, at the first tick where exactly one row is still unverified and
        // nothing has been captured yet.
        if (column(4).count(unverified) != 1 || !shownBeforeLeaving.isEmpty())
            return;
        shownBeforeLeaving = column(4);
        // Leaving and returning in the middle of the run analyses the unchanged page anew; the
        // rows shown on return must match those captured before leaving.
        window->FunctionDispatch("Document Source");
        window->FunctionDispatch("Document Summary");
        shownOnReturn = column(4);
        window->workspacePage()->verifier().Click(DependencyVerifier::Stop);
    });
    ticker.start(50);
    // Returns once the ticker's Stop has ended the run.
    click(DependencyVerifier::VerifySelected);
    ticker.stop();

    ASSERT_EQ(shownBeforeLeaving.size(), 3) << "two rows were verified while the third waited";
    EXPECT_TRUE(shownBeforeLeaving[0].startsWith("200")) << shownBeforeLeaving[0].toStdString();
    EXPECT_TRUE(shownBeforeLeaving[1].startsWith("404")) << shownBeforeLeaving[1].toStdString();
    EXPECT_EQ(shownOnReturn, shownBeforeLeaving);
    EXPECT_EQ(column(4), shownBeforeLeaving);
    EXPECT_FALSE(window->workspacePage()->verifier().Running());
    EXPECT_TRUE(window->StatusPanel("Message")->text().startsWith("Verification process aborted..."))
        << window->StatusPanel("Message")->text().toStdString();

    // Another view and back keeps them; an edit of the page forgets them.
    window->FunctionDispatch("Document Source");
    window->FunctionDispatch("Document Summary");
    EXPECT_EQ(column(4), shownBeforeLeaving);
    window->FunctionDispatch("Document Source");
    // A typed space changes the page, so the next analysis shows every row unverified again.
    QTest::keyClicks(window->rtbText()->textBox(), " ");
    window->FunctionDispatch("Document Summary");
    EXPECT_EQ(column(4), QStringList({unverified, unverified, unverified}));
}

// The first window's Load creates the task file; a task is added through a scripted frmTask,
// marked complete, and the window is closed. The file then holds one completed task, which a
// second window lists as checked.
TEST(TasksWindow, TasksAreAddedEditedAndKeptAcrossARestart) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    const QString path = modMain::TaskFilePath();
    {
        frmMain window;
        window.Load();
        EXPECT_TRUE(QFile::exists(path)) << "a first run creates the empty task list file";
        // The handler fills in the subject and due date, presses OK and gives the dialog's result
        // back as its answer.
        ui.onDialog([](QDialog& d) {
            auto& dialog = static_cast<frmTask&>(d);
            dialog.txtSubject->setText("Check links");
            dialog.txtDueDate->setText("09/16/00");
            dialog.cmdOK->click();
            return dialog.result();
        });
        window.FunctionDispatch("TasksAdd");
        QTreeWidget* list = window.tasksPane()->lvwTasks();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        list->topLevelItem(0)->setSelected(true);
        window.FunctionDispatch("TasksMarkComplete");
        // Closing must be accepted; the scope then destroys the window before the file is read.
        EXPECT_TRUE(window.close());
    }
    const QList<TaskRecord> stored = modMain::ReadTaskFile(path);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].Subject, "Check links");
    EXPECT_EQ(stored[0].Completed, 1);
    EXPECT_EQ(stored[0].DueDate, "09/16/00");

    frmMain again;
    again.Load();
    QTreeWidget* list = again.tasksPane()->lvwTasks();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Check links");
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
}
