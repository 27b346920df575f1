// The previews of the real main window: where the preview file goes and what
// it holds, the browser's events in the status bar and the address box, the
// outside browser, and the live window's browser on the real web engine.
#include "core/Dialogs.h"
#include "core/KeptEncoding.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/ActivityTimer.h"
#include "documents/DeferredPreviewBrowser.h"
#include "documents/DocumentFile.h"
#include "documents/DocumentWorkspace.h"
#include "documents/InternalWebBrowser.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/MainWindowFields.h"
#include "mainwindow/PreviewBrowserEvents.h"
#include "mainwindow/WorkspaceViews.h"
#include "mainwindow/frmMain.h"
#include "platform/UiSeam.h"
#include "projects/PublishingTags.h"
#include "tests/mainwindow/FakeViewSurfaces.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TypeAhead.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kPage = QStringLiteral("<html><head><title>Page</title></head><body>x</body></html>");

// Returns the file's text read as UTF-8, or the marker "(none)" when it cannot be opened, so a
// missing file never compares equal to an expected text, not even an empty one.
QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(none)");
}

// Truncate makes a rewrite replace the whole earlier text. ASSERT_TRUE in a void helper returns
// only from the helper, so the calling test goes on after a failed open.
void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

// Builds a real loaded frmMain for each test. fakeBrowser() chooses whether FakePreviewBrowser
// replaces the window's own browser; when it does not, browser stays null.
class PreviewWindow : public ::testing::Test {
protected:
    // The settings and the first-run mark are written before frmMain is made and loaded, so Load
    // finds a start-up document setting of "0".
    void SetUp() override {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        testenv::firstRunDone();
        window = std::make_unique<frmMain>();
        window->Load();
        // FakeDesignSurface and FakePreviewBrowser are handed to the window together.
        // FakePreviewBrowser keeps each visit's url and text in visits, and the tests read those
        // back.
        if (fakeBrowser()) {
            browser = new FakePreviewBrowser;
            window->SetViewSurfaces(new FakeDesignSurface, browser);
        }
        // A fixed size and a shown window give the visibility and geometry checks a real layout to
        // measure.
        window->resize(1000, 700);
        window->show();
        // With every document closed, a test that opens none previews the "No Open Documents"
        // page.
        window->documents().CloseAllDocuments();
        // Each test starts from an empty folder, whatever a test before it in this process left.
        folder = testenv::makeTempDir("preview");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    virtual bool fakeBrowser() const { return true; }

    // Writes the text as a file in the test's folder, opens it as the current document and returns
    // its path.
    QString open(const QString& name, const QString& text) {
        const QString path = folder + u'/' + name;
        writeFile(path, text);
        window->documents().OpenDocument(path, false, false, false);
        return path;
    }
    // The view numbers are the ones the workspace buttons switch to: 1 Document Source, 2 Design,
    // 3 Web View, 4 Document Summary.
    void view(int number) { window->views().SetWorkspaceView(number, false); }
    ActivityTimer& activity() { return window->views().Activity(); }
    QComboBox& addressBox() { return *window->controls()->cboURL; }
    QLabel* panel(const char* key) { return window->StatusPanel(key); }
    // The Image panel's "tag" property names the activity frame on show, and it is "" once the
    // activity stops.
    QString imageFrame() { return panel("Image")->property("tag").toString(); }

    // Declared before window, so the window is destroyed first and ScriptedUi still records any
    // message shown during teardown.
    platform::ScriptedUi ui;
    std::unique_ptr<frmMain> window;
    FakePreviewBrowser* browser = nullptr;
    QString folder;
};

TEST_F(PreviewWindow, PreviewFilesAreNamedAfterTheDocumentAndHoldItsText) {
    const QString data = modMain::AddSlash(modMain::ProgramPath());
    window->documents().NewDocument("", false, false);
    window->rtbText()->SetText(kPage);
    struct Case {
        QString name; // empty: the new document
        QString previewFile;
    };
    const Case cases[] = {
        {"", data + "~tqtemp.html"},
        {"Index.HTM", folder + "/~tqtemp.htm"},
        {"readme", folder + "/~tqtemp.html"},
        {"page.html", folder + "/~tqtemp.html"},
    };
    // The untitled document is previewed first, from the Web View.
    view(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (!c.name.isEmpty())
            open(c.name, kPage); // replaces the untouched new document: Document Source
        view(3);
        // Cleared so that visits.back() is this preview's visit and not the view switch's.
        browser->visits.clear();
        window->views().PreviewDocument(true);
        ASSERT_FALSE(browser->visits.empty());
        EXPECT_EQ(browser->visits.back().url, c.previewFile);
        EXPECT_EQ(browser->visits.back().text, kPage);
        EXPECT_EQ(addressBox().currentText(), c.previewFile) << "outside Document Source the box shows it";
    }
    // By this point the untitled preview went into the program folder and later ones into the
    // documents' folder. Only the newest file is left.
    EXPECT_FALSE(QFile::exists(data + "~tqtemp.html")) << "one preview file at a time";
}

// A page's preview is the copy publishing makes of it: its publishing tags
// expanded, in the charset it was read in (a character it lacks as a
// reference), with the save format's line ends; byte for byte what those
// steps made in one call give.
TEST_F(PreviewWindow, APagesPreviewHoldsItsTagsExpandedInItsOwnCharset) {
    // A file for the page's InsertFile tag to pull in. Its FILE attribute is relative to the
    // page's folder.
    ASSERT_TRUE(testenv::writeFile(folder + "/inserted.inc", "\xE2\x82\xAC and \xE4\xB8\xAD\n"));
    const QString path = folder + "/page.html";
    ASSERT_TRUE(testenv::writeFile(
        path, "<P>caf\xE9</P>\r\n<TQ CONTENT=\"InsertFile\" FILE=\"inserted.inc\">\r\n<P>end</P>\n"));
    window->documents().OpenDocument(path, false, false, false);
    const QString preview = folder + "/~tqtemp.html";
    view(3);
    // The preview is redone once for each stored SaveFormat, so each run's file must follow that
    // format's line ends.
    for (const char* format : {"1", "2", "0"}) {
        SCOPED_TRACE(format);
        modMain::SaveRegEntry("General", "SaveFormat", format);
        window->views().PreviewDocument(true);
        // The expected bytes come from the same steps in one call: tags expanded against the
        // page's folder, line ends converted, and the result encoded in the document's read
        // encoding. EncodeKept gives no value when it cannot encode.
        platform::TextEncoding encoding = window->documents().Current()->Encoding;
        const QString expanded = modMain::ExpandTQTags(window->rtbText()->Text(), folder + u'/', 0);
        const std::optional<QByteArray> expected = modMain::EncodeKept(
            modMain::ConvertLineEnds(expanded, DocumentFile::SaveFormat()), encoding, preview);
        ASSERT_TRUE(expected.has_value());
        const QByteArray written = testenv::readFile(preview);
        EXPECT_EQ(written, *expected);
        // Spot checks on the raw bytes. The page's own byte sequence comes through as it was read,
        // and the inserted text appears with a numeric character reference.
        EXPECT_TRUE(written.contains("caf\xE9") && written.contains("\x80 and &#20013;"))
            << written.toStdString();
    }
}

// No document is open (see SetUp). A preview asked for from the Summary view still goes to the Web
// View and writes the notice page into the program folder.
TEST_F(PreviewWindow, WithNoDocumentTheBrowserShowsTheNoticePage) {
    view(4);
    window->views().PreviewDocument(true);
    EXPECT_EQ(window->seams().state.WorkspaceView, 3) << "the preview switches to the Web View";
    ASSERT_FALSE(browser->visits.empty());
    EXPECT_EQ(browser->visits.back().url, modMain::AddSlash(modMain::ProgramPath()) + "~tqtemp.html");
    EXPECT_TRUE(browser->visits.back().text.startsWith("<HTML><HEAD><TITLE>No Open Documents</TITLE>"));
}

TEST_F(PreviewWindow, InDocumentSourceThePreviewTurnsTheSplitBrowserOn) {
    open("page.html", kPage);
    view(1);
    // Turned off first, so the check below shows that the preview itself turned it on.
    window->seams().state.ShowSplitBrowser = false;
    addressBox().setEditText("typed");
    window->views().PreviewDocument(true);
    EXPECT_TRUE(window->seams().state.ShowSplitBrowser);
    EXPECT_TRUE(browser->isVisible());
    ASSERT_FALSE(browser->visits.empty());
    EXPECT_EQ(browser->visits.back().url, folder + "/~tqtemp.html");
    // The fake browser never reports NavigateComplete2 here, so the box keeps the typed text.
    EXPECT_EQ(addressBox().currentText(), "typed") << "the box changes only when the page is reached";
}

TEST_F(PreviewWindow, APreviewFileThatCannotBeWrittenIsSaidInTheStatusBar) {
    const QString path = open("page.html", kPage);
    // A folder where the preview file should go: no user may write it.
    ASSERT_TRUE(QDir(folder).mkdir("~tqtemp.html"));
    // No PreviewDocument call is made: entering the Web View writes the preview itself, and the
    // failure shows at that point.
    view(3);
    EXPECT_EQ(panel("Message")->text(),
              "The preview file could not be written: " + QDir::toNativeSeparators(folder + "/~tqtemp.html"));
    ASSERT_FALSE(browser->visits.empty()) << "the browser still goes there and says what it finds";
    EXPECT_TRUE(ui.messages().empty()) << "no dialog in the way of the view";
    // The failed preview leaves the document's own file as it was.
    EXPECT_EQ(readFile(path), kPage);
}

TEST_F(PreviewWindow, BrowserEventsShowInTheWebViewOnly) {
    open("page.html", kPage);
    // In Document Source the browser is the split browser. Its status text and progress must not
    // reach the status bar.
    view(1);
    QProgressBar& progress = *window->pbProgress();
    emit browser->StatusTextChange("hovered");
    emit browser->ProgressChange(50, 100);
    EXPECT_TRUE(progress.isHidden()) << "no progress for the split browser";
    view(3);
    emit browser->StatusTextChange("hovered");
    EXPECT_EQ(panel("Message")->text(), "hovered");
    // Each step is a progress event and what the bar shows afterwards. The value is
    // progress*100/max: 30/100 gives 30, and 1/2 gives 50. A result outside 0..100 (300/100,
    // -5/100) keeps the earlier 50. A max of 0 or below hides the bar and resets it to 0.
    struct Step {
        int progress, max;
        bool shown;
        int value;
    };
    const Step steps[] = {{30, 100, true, 30}, {1, 2, true, 50}, {300, 100, true, 50},
                          {-5, 100, true, 50}, {0, 0, false, 0}, {10, -1, false, 0}};
    for (const Step& s : steps) {
        emit browser->ProgressChange(s.progress, s.max);
        EXPECT_EQ(progress.isVisible(), s.shown) << s.progress << "/" << s.max;
        EXPECT_EQ(progress.value(), s.value) << s.progress << "/" << s.max;
    }
    // Shows the bar again so its position can be checked. It sits 2 pixels inside the Progress
    // panel's left edge, in window coordinates, matching the panel being 4 pixels wider than the
    // bar.
    emit browser->ProgressChange(10, 100);
    const QLabel* progressPanel = panel("Progress");
    EXPECT_EQ(progress.x(), progressPanel->mapTo(window.get(), QPoint(0, 0)).x() + 2);
}

TEST_F(PreviewWindow, TheActivityPictureTurnsWhileAPageLoads) {
    open("page.html", kPage);
    view(3);
    emit browser->DownloadBegin();
    EXPECT_TRUE(activity().Running());
    QStringList frames;
    for (int i = 0; i < 5; ++i) {
        activity().Tick();
        frames << imageFrame();
    }
    // Four frames, and each Tick moves one on. The first Tick shows the first frame, so the fifth
    // Tick wraps round to "web".
    EXPECT_EQ(frames, QStringList({"web", "web2", "web3", "web4", "web"}));
    EXPECT_FALSE(panel("Image")->pixmap().isNull());
    emit browser->DownloadComplete();
    EXPECT_FALSE(activity().Running());
    EXPECT_EQ(imageFrame(), "");
    EXPECT_TRUE(panel("Image")->pixmap().isNull());

    bool cancel = false;
    // cancel is passed by reference, so the window could set it. It stays false, and navigating
    // starts the activity picture just as a download does.
    emit browser->BeforeNavigate2("x", cancel);
    EXPECT_FALSE(cancel) << "the window never cancels";
    EXPECT_TRUE(activity().Running());
    view(4);
    EXPECT_FALSE(activity().Running()) << "leaving the view stops it";
    // Started by hand in the Summary view: its frames are named after "preview", and two Ticks
    // show the second one.
    activity().Start();
    activity().Tick();
    activity().Tick();
    EXPECT_EQ(imageFrame(), "preview2");
    view(1);
    EXPECT_FALSE(activity().Running());
}

// The page in the browser is laid out again whenever the browser changes
// size: switching back to the Web View shows it once, at the size it had,
// and the activity picture turning in the status bar does not shrink it.
TEST_F(PreviewWindow, TheBrowserKeepsItsSizeOverSwitchesAndLoads) {
    // Counts Resize and Show events on the browser without consuming them: eventFilter always
    // returns false.
    struct Watch : QObject {
        int resized = 0;
        int shown = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            resized += event->type() == QEvent::Resize;
            shown += event->type() == QEvent::Show;
            return false;
        }
    } watch;
    open("page.html", kPage);
    view(3);
    // Lets the layout settle before the geometry is taken, and again after each switch.
    QCoreApplication::processEvents();
    const QRect shownAt = browser->geometry();
    view(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(browser->geometry(), shownAt) << "hidden where it was";
    // Installed only after the browser is hidden, so it counts just the events of coming back into
    // the Web View.
    browser->installEventFilter(&watch);
    view(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(watch.resized, 0);
    emit browser->DownloadBegin();
    activity().Tick();
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel("Image")->pixmap().isNull());
    EXPECT_EQ(watch.resized, 0) << "the activity picture moved the browser";
    EXPECT_EQ(browser->geometry(), shownAt);
    // Stops the activity picture before the fixture tears down.
    emit browser->DownloadComplete();
}

TEST_F(PreviewWindow, TheAddressBoxListsEachAddressReachedOnce) {
    view(3);
    // The first three addresses are one address once case and surrounding spaces are set aside.
    // The list keeps the first spelling, and the current text is the latest address reached.
    for (const char* url : {"http://a.test/", "HTTP://A.TEST/", " http://a.test/ ", "/tmp/page.html"})
        emit browser->NavigateComplete2(url);
    QStringList listed;
    for (int i = 0; i < addressBox().count(); ++i)
        listed << addressBox().itemText(i);
    EXPECT_EQ(listed, QStringList({"http://a.test/", "/tmp/page.html"}));
    EXPECT_EQ(addressBox().currentText(), "/tmp/page.html");

    // Focus keeps the text, Esc brings it back, Enter goes to what is typed:
    // keys from the keyboard reach the box, which hands them to its edit.
    QLineEdit* edit = addressBox().lineEdit();
    const QString typed = folder + "/typed.html";
    // A real file, so pressing Enter sends the browser to an address that exists.
    writeFile(typed, "typed");
    // The same focus and keys are sent first to the combo box and then straight to its line edit;
    // both routes must behave alike.
    for (QWidget* receiver : {static_cast<QWidget*>(&addressBox()), static_cast<QWidget*>(edit)}) {
        SCOPED_TRACE(receiver->metaObject()->className());
        addressBox().setEditText("/tmp/page.html");
        // A FocusIn with a tab reason, sent directly, stands in for tabbing into the box; it must
        // select the whole address.
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(receiver, &focus);
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->selectedText(), "/tmp/page.html") << "the whole text is selected";
        edit->setText("http://b.test/");
        // Escape puts back the address last reached and drops the edit.
        QTest::keyClick(receiver, Qt::Key_Escape);
        EXPECT_EQ(addressBox().currentText(), "/tmp/page.html");
        browser->visits.clear();
        edit->setText(typed);
        // Enter makes exactly one visit, to the text in the edit.
        QTest::keyClick(receiver, Qt::Key_Return);
        ASSERT_EQ(browser->visits.size(), 1u);
        EXPECT_EQ(browser->visits[0].url, typed);
    }
    // Only NavigateComplete2 adds to the list. Visiting the typed address through the fake browser
    // reports nothing back, so the count stays at two.
    EXPECT_EQ(addressBox().count(), 2) << "typing alone adds nothing";
}

// An address typed as the box takes the focus, faster than the window
// answers, replaces the whole address shown, as typed slowly; so in every
// box the preview shows.
TEST_F(PreviewWindow, KeysTypedAheadIntoThePreviewsBoxesArriveInOrder) {
    view(3);
    // Gives the address box a text that typing must replace.
    emit browser->NavigateComplete2("/tmp/page.html");
    window->activateWindow();
    // Typed keys go to the active window, so the test waits until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testenv::kWaitMs));
    // The report names each box typed into as class and object name, plus the boxes where
    // characters arrived out of order or were lost. Both of those lists must be empty.
    const TypeAheadReport typed = TypeIntoEveryBox(*window, "gr33n");
    EXPECT_TRUE(typed.typedInto.contains("QComboBox cboURL")) << typed.typedInto.join(u' ').toStdString();
    EXPECT_EQ(typed.outOfOrder, QStringList());
    EXPECT_EQ(typed.emojiLost, QStringList());
}

// The outside browser is a stand-in program that writes down its arguments.
class OutsidePreviewWindow : public PreviewWindow {
protected:
    // Writes an executable shell script into the folder under a name with spaces. Each time it
    // runs, it appends its argument count and each argument to the log, each followed by '|'. One
    // argument "/f/my page.html" gives "1|/f/my page.html|".
    void SetUp() override {
        PreviewWindow::SetUp();
        program = folder + "/stand in browser";
        log = folder + "/started.log";
        writeFile(program, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" >> \"" + log + "\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Polls for the log up to 200 times at 25 ms, about 5 seconds, then waits 50 ms more so a
    // second start would also have written. It returns "(none)" if the script never ran.
    QString startedWith() {
        for (int i = 0; i < 200 && !QFile::exists(log); ++i)
            QTest::qWait(25);
        QTest::qWait(50);
        return readFile(log);
    }
    // An empty QString when no message has been shown.
    QString lastPrompt() { return ui.messages().empty() ? QString() : ui.messages().back().prompt; }
    // Passing false asks for the outside browser rather than the window's own.
    void previewOutside() { window->views().PreviewDocument(false); }

    QString program;
    QString log;
};

// The refusals are checked in the order the window makes them: no program set, no document open, a
// document never saved (answered No), and a program path that does not exist.
TEST_F(OutsidePreviewWindow, RefusalsSayWhy) {
    previewOutside();
    EXPECT_EQ(lastPrompt(), "Please indicate in the Settings dialog where the Netscape executable file is "
                            "located first.");
    window->fields().NetscapePath = program;
    previewOutside();
    EXPECT_EQ(lastPrompt(), "There are no open documents.  Tamvex will not open Netscape.");
    window->documents().NewDocument("", false, false);
    ui.answer(platform::vbNo);
    previewOutside();
    EXPECT_TRUE(lastPrompt().startsWith("The current document has never been saved"));
    open("page.html", kPage);
    window->fields().NetscapePath = folder + "/missing";
    previewOutside();
    EXPECT_EQ(lastPrompt(), "The Netscape executable file was not found.  Please set its path in the "
                            "Settings dialog.");
    // No refusal ran the script, so it never made its log.
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(OutsidePreviewWindow, StartsTheBrowserOnceWithTheFileAsItsOnlyArgument) {
    // The name has a space, so the check below shows the path reaches the program as one argument.
    const QString path = open("my page.html", "<p>saved</p>");
    // Inserting at the start of the text makes the document modified without saving it.
    window->rtbText()->SetSelStart(0);
    window->rtbText()->SetSelText("changed ");
    ASSERT_TRUE(window->documents().Current()->Modified);
    window->fields().NetscapePath = program;
    ui.answer(platform::vbNo);
    previewOutside();
    // Only the not-saved question is asked, and after the No answer the program starts once.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(lastPrompt().startsWith("The current document has not been saved."));
    EXPECT_EQ(startedWith(), "1|" + path + "|");
    EXPECT_EQ(readFile(path), "<p>saved</p>") << "answered No: the file as last saved";
}

// The live window's own browser on the real web engine.
class LivePreviewWindow : public PreviewWindow {
protected:
    // Keeps the window's own browser, so browser stays null in these tests.
    bool fakeBrowser() const override { return false; }
    PreviewBrowser& liveBrowser() { return window->views().Browser(); }
    // The title of the page the browser reports after the step.
    QString titleAfter(const std::function<void()>& step) {
        QSignalSpy reached(&liveBrowser(), &PreviewBrowser::NavigateComplete2);
        step();
        while (reached.isEmpty() || reached.last().first().toString().endsWith("~tqtemp.html") == false ||
               liveBrowser().LocationName().isEmpty())
            if (!reached.wait(testenv::kWaitMs))
                return QStringLiteral("(no page)");
        QCoreApplication::processEvents();
        return liveBrowser().LocationName();
    }
};

TEST_F(LivePreviewWindow, SplitBrowserAndWebViewShowThePageBeingEdited) {
    // The window's browser creates its engine browser only when a page is first wanted.
    auto* deferred = qobject_cast<DeferredPreviewBrowser*>(&liveBrowser());
    ASSERT_NE(deferred, nullptr) << "the live window's browser";
    open("page.html", "<html><head><title>First</title></head><body>one</body></html>");
    view(1);
    EXPECT_EQ(deferred->browser(), nullptr) << "no page asked for yet, no engine";
    // Turned off so that the refresh command is what shows the split browser.
    window->seams().state.ShowSplitBrowser = false;
    EXPECT_EQ(titleAfter([&] { window->FunctionDispatch("Refresh Split-Screen Browser"); }), "First");
    EXPECT_TRUE(liveBrowser().isVisible());
    ASSERT_NE(qobject_cast<InternalWebBrowser*>(deferred->browser()), nullptr);
    EXPECT_TRUE(deferred->browser()->isVisible());
    window->rtbText()->SetText("<html><head><title>Second</title></head><body>two</body></html>");
    EXPECT_EQ(titleAfter([&] { window->FunctionDispatch("Refresh Split-Screen Browser"); }), "Second");
    window->rtbText()->SetText("<html><head><title>Third</title></head><body>three</body></html>");
    // Entering the Web View previews the current text without a refresh command. The caption takes
    // the page's title, and the box shows the preview file.
    EXPECT_EQ(titleAfter([&] { view(3); }), "Third");
    EXPECT_EQ(window->windowTitle(), "Tamvex 4.0 - [Third]");
    EXPECT_EQ(addressBox().currentText(), folder + "/~tqtemp.html");
}

} // namespace

namespace {

using testenv::PdfText;

// The Summary view's Print goes through modMain::Printer(), so the test points that printer at a
// PDF and reads the text back.
TEST_F(PreviewWindow, PrintInTheSummaryViewPrintsTheReportAndEndsTheJob) {
    // 1,400 tags and an image the analysis finds.
    const QString path = open("page.html", "<img src=\"logo.gif\">" + QString("<b></b>").repeated(700));
    view(4);
    const QString pdf = folder + "/summary.pdf";
    QPrinter& printer = modMain::Printer();
    // The printer's own output format and file name are kept and restored right after the command,
    // before any check, so later users of the shared printer get them back.
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString output = printer.outputFileName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Every dialog is accepted. The list of dialog names then shows the print dialog was the only
    // one.
    ui.onDialog([](QDialog&) { return int(QDialog::Accepted); }); // the print dialog shows the file
    window->FunctionDispatch("Print");
    printer.setOutputFileName(output);
    printer.setOutputFormat(format);
    EXPECT_TRUE(ui.messages().empty()) << "no message";
    EXPECT_EQ(ui.dialogNames(), QStringList({"PrintDialog"}));
    // The file is complete once the command returns: the job was ended.
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("TAMVEX DOCUMENT SUMMARY")) << text.toStdString();
    EXPECT_TRUE(text.contains("Filename: " + path));
    // 700 "<b></b>" pairs make 1,400 tags, and the image tag makes 1,401.
    EXPECT_TRUE(text.contains("1,401 tags, 0 comments"));
    EXPECT_TRUE(text.contains("1) logo.gif"));
    // No logo.gif was written into the folder, so the analysis reports it missing and unverified.
    EXPECT_TRUE(text.contains("Size: Missing, Status: 000 - Unverified"))
        << "logo.gif is not beside the page";
}

} // namespace
