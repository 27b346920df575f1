// The real main window, offscreen, with a private settings folder.
#include "mainwindow/frmMain.h"

#include "controls/SplitterBar.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/frmError.h"
#include "core/frmSplash.h"
#include "documents/DocumentWorkspace.h"
#include "editor/Colorizer.h"
#include "editor/ColorizerProgress.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "editor/SyntaxScheme.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/WorkspaceViews.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// The per-user data folder seeded from the shipped tree, as start-up does.
void seedProgramPath() {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
}

// The distinct colours of the editor's text, in order of first use.
QList<int> textColours(const RTFEditor& editor) {
    const platform::RichTextBox* box = editor.textBox();
    // The range ends one short of characterCount(), which in a QTextDocument includes a final
    // paragraph separator; only each run's colour is read.
    const platform::RtfDocument doc = box->RichRange(0, box->document()->characterCount() - 1);
    QList<int> colours;
    // A contains check on each run keeps the order of first use: runs coloured tag, text, tag,
    // text give a list of two colours.
    for (const platform::RtfRun& run : doc.runs)
        if (!colours.contains(run.format.color))
            colours << run.format.color;
    return colours;
}

} // namespace

TEST(frmMain, CarriesTheProgramTitleProgressBarAndProgressPanel) {
    seedProgramPath();
    platform::ScriptedUi ui;
    frmMain window;
    EXPECT_EQ(window.windowTitle(), "Tamvex 4.0");
    EXPECT_EQ(window.objectName(), "frmMain");
    EXPECT_EQ(window.pbProgress()->minimum(), 0);
    EXPECT_EQ(window.pbProgress()->maximum(), 100);
    // Range, size and hidden state come from construction alone, before Load is called.
    EXPECT_EQ(window.pbProgress()->size(), QSize(131, 16));
    EXPECT_TRUE(window.pbProgress()->isHidden());
    EXPECT_EQ(window.sbStatusBar(), window.statusBar());
    EXPECT_EQ(window.StatusPanel("Progress"), nullptr) << "the panels come with the first view";
    window.Load();
    EXPECT_NE(window.StatusPanel("Progress"), nullptr);
    EXPECT_EQ(window.StatusPanel("Nothing"), nullptr);
    EXPECT_NE(modMain::ColorizeProgressTarget(), nullptr) << "the colouriser reports to this window";
}

TEST(frmMain, LoadReportsEveryStageOnTheSplashInOrder) {
    PluginLibrary::SetFolder(testenv::makeTempDir("no-plugins")); // the stages of a program without plug-ins
    seedProgramPath();
    frmSplash splash;
    // The splash is made current before the window is built so Load reports to it, and cleared
    // straight after so nothing reports to this local object once it is gone.
    frmSplash::setCurrent(&splash);
    QStringList seen;
    // Lines are collected in the order the signal fires, so comparing with LoadStageTexts checks
    // the order of the stages as well as their text.
    QObject::connect(&splash, &frmSplash::messageShown, [&](const QString& text) {
        // Each plug-in in the program's folder adds a line of its own.
        if (!text.startsWith(QStringLiteral("Loading plugin (")))
            seen << text;
    });
    frmMain window;
    window.Load();
    frmSplash::setCurrent(nullptr);
    EXPECT_EQ(seen, frmMain::LoadStageTexts());
    EXPECT_EQ(seen.first(), "Loading tag data...");
    EXPECT_EQ(seen.last(), "Loading startup document and folder...");
}

TEST(frmMain, ALoadedWindowHasItsMenusHotkeysSpecialCharactersAndTagDatabase) {
    seedProgramPath();
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.dialogNames().isEmpty());
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    // Ten top-level menus with File first; the counts over 50 and 10 are lower bounds, so the
    // checks hold however large the data files are.
    EXPECT_EQ(titles.size(), 10);
    EXPECT_EQ(titles.first(), "&File");
    EXPECT_GT(window.commands().Tags.TagDefinitions.Count(), 50);
    EXPECT_GT(window.commands().HotkeyTable.Table().Count(), 10);
    EXPECT_GT(window.rtbText()->SpecialCharacterCount(), 50);
    // The editor's list box and the window's are the same object, so completion opens the list the
    // window shows.
    EXPECT_EQ(window.rtbText()->ILB(), window.ilbEditor());
    // The File menu's entries carry their hot keys.
    QMenu* file = window.menuBarView()->Menu(MainMenu::File);
    ASSERT_NE(file, nullptr);
    // Qt menus show the part of an action's text after a tab as its shortcut, so a tab means a hot
    // key is displayed.
    bool hotkeyShown = false;
    for (QAction* action : file->actions())
        hotkeyShown = hotkeyShown || action->text().contains('\t');
    EXPECT_TRUE(hotkeyShown);
}

TEST(frmMain, EachMenuTakesItsEntriesWhenItOpensAndFollowsLaterChanges) {
    seedProgramPath();
    platform::ScriptedUi ui;
    frmMain window;
    window.Load();
    const MainMenu& model = window.commands().Menus;
    // Index 0 is File and index 6 the menu that holds the tag entries; the test depends on this
    // menu order.
    QMenu* file = window.menuBar()->actions()[0]->menu();
    QMenu* tags = window.menuBar()->actions()[6]->menu();
    ASSERT_TRUE(file && tags);
    EXPECT_TRUE(file->actions().isEmpty()) << "an empty start fills no menu";
    EXPECT_TRUE(tags->actions().isEmpty());

    // Emitting aboutToShow directly triggers the fill a menu gets when opened, building one action
    // per entry of the model at that moment.
    emit file->aboutToShow();
    ASSERT_EQ(file->actions().size(), model[MainMenu::File].Count());
    EXPECT_EQ(file->actions()[0]->text(), model[MainMenu::File][0].Caption);
    EXPECT_TRUE(file->actions()[0]->text().contains('\t')) << "with its hot key";
    EXPECT_TRUE(tags->actions().isEmpty()) << "opening one menu fills no other";

    // A submenu is filled when it opens, from the entry that leads to it.
    emit tags->aboutToShow();
    // The submenu is found by its text rather than its position and, like its parent, is empty
    // until its own aboutToShow.
    QMenu* physical = nullptr;
    for (QAction* action : tags->actions())
        if (action->menu() && action->text().contains("Physical"))
            physical = action->menu();
    ASSERT_TRUE(physical);
    EXPECT_TRUE(physical->actions().isEmpty());
    emit physical->aboutToShow();
    ASSERT_FALSE(physical->actions().isEmpty());
    EXPECT_EQ(physical->actions().first()->text(), "Base Font");

    // A change to a menu already filled shows the next time it opens.
    window.commands().Menus.SetRecentList(MainMenu::FileMRU, {"/site/one.html"});
    window.menuBarView()->Sync();
    // Entry 2 of File is the recent-files submenu in this menu layout.
    QMenu* recent = file->actions()[2]->menu();
    ASSERT_TRUE(recent);
    emit recent->aboutToShow();
    EXPECT_EQ(recent->actions()[0]->text(), "/site/one.html");
    window.commands().Menus.SetRecentList(MainMenu::FileMRU, {"/site/two.html"});
    window.menuBarView()->Sync();
    EXPECT_EQ(recent->actions()[0]->text(), "/site/one.html") << "not before it opens";
    emit recent->aboutToShow();
    EXPECT_EQ(recent->actions()[0]->text(), "/site/two.html");
}

TEST(frmMain, TypedHtmlIsColouredAndEditingCommandsReachTheEditor) {
    seedProgramPath();
    platform::ScriptedUi ui;
    modMain::SaveRegEntry("General", "StartupDocument", "0"); // an empty first document
    frmMain window;
    window.Load();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
    RTFEditor& editor = *window.rtbText();
    editor.textBox()->setFocus();
    QTest::keyClicks(editor.textBox(), "<");
    EXPECT_TRUE(window.ilbEditor()->isVisible()) << "the tag list opens on <";
    EXPECT_GT(window.ilbEditor()->Count(), 50) << "filled from the tag database";
    // Escape closes the tag list and Backspace removes the < that opened it, leaving the editor
    // empty before the real text is typed.
    QTest::keyClick(editor.textBox(), Qt::Key_Escape);
    QTest::keyClick(editor.textBox(), Qt::Key_Backspace);
    QTest::keyClicks(editor.textBox(), "<b>bold</b> text");
    EXPECT_EQ(editor.Text(), "<b>bold</b> text");
    EXPECT_GE(textColours(editor).size(), 2) << "tags and text differ in colour";
    window.FunctionDispatch("Select All");
    EXPECT_EQ(editor.SelLength(), editor.TextLen());
    window.FunctionDispatch("Word Wrap");
    EXPECT_TRUE(editor.WordWrap());
}

TEST(frmMain, ClosingWritesTheSettingsAndTheNextStartRestoresThem) {
    seedProgramPath();
    platform::ScriptedUi ui;
    modMain::SaveRegEntry("General", "Version", "4.0");
    // WindowState 0 opens the window in normal state rather than maximized, so the move and resize
    // below take effect and are stored.
    modMain::SaveRegEntry("Windows\\Main", "WindowState", "0");
    {
        frmMain window;
        window.Load();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
        window.move(40, 30);
        window.resize(700, 560);
        // Each command flips a default: Word Wrap ends on and Syntax Highlighting off, as the
        // second window confirms.
        window.FunctionDispatch("Word Wrap");
        window.FunctionDispatch("Syntax Highlighting");
        window.FunctionDispatch("Split-Screen Browser");
        window.FunctionDispatch("Special Characters");
        // Values set directly, not through commands, are still written when the window closes.
        window.fields().DocSourceSidePaneView = 5;
        window.seams().state.WebResolution = 2;
        EXPECT_TRUE(window.close());
    }
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "WindowState", "x"), "0");
    // The stored width is 10500 for the 700 pixels set above, fifteen units per pixel, so stored
    // sizes are not in pixels.
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "Width", "x"), "10500");
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "DocSourceSidePaneView", "x"), "5");
    EXPECT_EQ(modMain::GetRegEntry("Editor", "WordWrap", "x"), "1");
    EXPECT_EQ(modMain::GetRegEntry("Projects", "ReopenProject0", "x"), " ") << "an empty slot is one blank";

    frmMain again;
    again.Load();
    EXPECT_FALSE(again.isMaximized());
    // Position and size come back in pixels from the stored values when Load reads them.
    EXPECT_EQ(again.pos(), QPoint(40, 30));
    EXPECT_EQ(again.size(), QSize(700, 560));
    const MainWindowState& state = again.seams().state;
    EXPECT_TRUE(state.WordWrap);
    EXPECT_FALSE(state.SyntaxHighlighting);
    EXPECT_TRUE(state.ShowSplitBrowser);
    EXPECT_TRUE(state.ShowSpecialCharacters);
    EXPECT_EQ(again.fields().DocSourceSidePaneView, 5);
    EXPECT_EQ(again.seams().state.WebResolution, 2);
    // The restored state reaches the editor itself, not only the state record.
    EXPECT_TRUE(again.rtbText()->WordWrap());
    EXPECT_FALSE(again.rtbText()->SyntaxHighlighting);
}

TEST(frmMain, AMaximizedWindowKeepsItsStoredNormalPlacement) {
    seedProgramPath();
    modMain::DeleteSettings(); // no placement or state left by an earlier window of this process
    // Only Left is stored; with no WindowState the window opens maximized, as checked below.
    modMain::SaveRegEntry("Windows\\Main", "Left", "300");
    {
        frmMain window;
        window.Load();
        window.show();
        EXPECT_TRUE(window.isMaximized()) << "the default state";
        EXPECT_TRUE(window.close());
    }
    // A maximized window stores 2, and Left keeps the stored 300 instead of the maximized
    // position, so the normal placement survives.
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "WindowState", "x"), "2");
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "Left", "x"), "300");
}

TEST(frmMain, ClosingDeletesThePreviewFile) {
    seedProgramPath();
    // The file is created before close, so its absence afterwards shows that closing deleted it.
    const QString preview = testenv::makeTempDir("preview") + "/~tqtemp.html";
    {
        frmMain window;
        window.Load();
        QFile file(preview);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        window.documents().SetNewTQTempLocation(preview);
        EXPECT_TRUE(window.close());
    }
    EXPECT_FALSE(QFile::exists(preview));
}

TEST(frmMain, TheFirstActivationRunsOnce) {
    seedProgramPath();
    modMain::DeleteSettings(); // the start page not yet turned off by an earlier test of this process
    platform::ScriptedUi ui;   // the start page closes unanswered
    modMain::SaveRegEntry("General", "Version", "4.0");
    frmMain window;
    window.Load();
    // Load sets FirstActivation, and the first activation clears it and offers the start page
    // through the scripted UI.
    EXPECT_TRUE(window.fields().FirstActivation);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, testenv::kWaitMs));
    // Up to 200 waits of 5 ms, about one second, let queued activation work finish; the loop stops
    // as soon as the flag clears.
    for (int i = 0; i < 200 && window.fields().FirstActivation; ++i)
        QTest::qWait(5);
    EXPECT_FALSE(window.fields().FirstActivation);
    EXPECT_FALSE(window.fields().StartPagePending) << "the start page was offered";
    EXPECT_EQ(ui.dialogNames(), QStringList({"frmStartPage"}));
}

// The window closes at once, telling that the settings were not saved, when
// the settings file is a FIFO or another program holds its lock.
TEST(frmMain, ClosingWithAnUnwritableSettingsFileSaysSoWithoutHanging) {
    seedProgramPath();
    QString key = modMain::ProgramKey(modMain::SettingsProgram());
    // The key's last character is dropped before fileOf maps it to the settings file's path.
    key.chop(1);
    const QString file = platform::Registry::fileOf(key);
    QDir().mkpath(QFileInfo(file).path());
    // A 200 ms lock wait makes the held-lock case give up quickly; it is set back to 3000 at the
    // end so later tests keep the longer wait.
    platform::Registry::setLockWait(200);
    // Both passes run the same steps: first a FIFO in place of the file, which a plain open for
    // writing would block on, then a lock held by this process.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "lock");
        // Removing first clears whatever the previous pass left at that path.
        QFile::remove(file);
        std::unique_ptr<QLockFile> held;
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            // The lock file is the settings path plus .lock, and held keeps it locked for the
            // whole pass.
            held = std::make_unique<QLockFile>(file + ".lock");
            ASSERT_TRUE(held->lock());
        }
        platform::ScriptedUi ui;
        frmMain window;
        window.Load();
        window.show();
        // close still returns true: failing to save does not keep the window open.
        EXPECT_TRUE(window.close());
        ASSERT_FALSE(ui.messages().empty());
        const QString prompt = ui.messages().back().prompt;
        EXPECT_TRUE(prompt.startsWith("Your settings could not be saved")) << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(file)) << prompt.toStdString();
        EXPECT_TRUE(prompt.contains(fifo ? "not a regular file" : "lock")) << prompt.toStdString();
    }
    QFile::remove(file);
    platform::Registry::setLockWait(3000);
}

// A data file with repeated records: one error dialog per file, naming it
// and the lines, and the window still gets every other record.
TEST(frmMain, RepeatedRecordsInItsDataFilesAreReportedOncePerFile) {
    seedProgramPath();
    // Records are appended after the files' existing content, so each name they use is already
    // defined earlier in the file.
    const auto append = [](const QString& path, const QByteArray& lines) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(lines);
    };
    // The appended hot keys reuse Ctrl+C and Ctrl+V with their actions swapped; the last check
    // shows Ctrl+C keeps Copy, so the earlier binding wins.
    append(
        MainWindowCommands::HotkeysFile(),
        "<HOTKEY KEYCODE=\"Ctrl+C\" ACTION=\"Paste\"/>\r\n<HOTKEY KEYCODE=\"Ctrl+V\" ACTION=\"Copy\"/>\r\n");
    // The appended block repeats the tags B and P, and both names must appear in the one report
    // for this file.
    append(MainWindowCommands::TagsFile(), "<TAGDEFS>\r\n<TAGDEF NAME=\"B\">\r\n</TAGDEF>\r\n"
                                           "<TAGDEF NAME=\"P\">\r\n</TAGDEF>\r\n</TAGDEFS>\r\n");
    platform::ScriptedUi ui;
    QStringList shown;
    // Two handlers are queued, one for each expected dialog; each records the dialog's error line
    // and accepts.
    for (int i = 0; i < 2; ++i)
        ui.onDialog([&](QDialog& dialog) {
            shown << static_cast<frmError&>(dialog).ErrorLine();
            return int(QDialog::Accepted);
        });
    frmMain window;
    window.Load();
    // Exactly two reports, the tags file first and then the hot keys file, one dialog each.
    ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith("Error 457 - The file " + MainWindowCommands::TagsFile()));
    EXPECT_TRUE(shown[0].contains("(\"B\")") && shown[0].contains("(\"P\")"));
    EXPECT_TRUE(shown[1].startsWith("Error 457 - The file " + MainWindowCommands::HotkeysFile()));
    EXPECT_EQ(ui.dialogNames().size(), 2);
    // The other records still load despite the repeats.
    EXPECT_GT(window.commands().Tags.TagDefinitions.Count(), 50);
    EXPECT_EQ(window.commands().HotkeyTable.Binding("Ctrl+C")->action, "Copy");
}

TEST(frmMain, AWidenedSidePaneKeepsItsWidthAfterARestart) {
    seedProgramPath();
    platform::ScriptedUi ui;
    modMain::SaveRegEntry("General", "Version", "4.0");
    // The bar's x inside the window measures how wide the side pane is.
    const auto barLeft = [](frmMain& w) { return w.controls()->picSplitter[0]->x(); };
    // Each pass starts from a stored size of 15000 by 10500, once in normal state and once
    // maximized.
    for (const char* state : {"0", "2"}) {
        modMain::SaveRegEntry("Windows\\Main", "WindowState", state);
        modMain::SaveRegEntry("Windows\\Main", "Width", "15000");
        modMain::SaveRegEntry("Windows\\Main", "Height", "10500");
        int widened = 0;
        {
            frmMain window;
            window.Load();
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kWaitMs));
            // Processing events lets the layout settle, so the bar is in its final place before
            // the drag starts.
            QCoreApplication::processEvents();
            SplitterBar* bar = window.controls()->picSplitter[0];
            const QPoint from = bar->rect().center();
            QTest::mousePress(bar, Qt::LeftButton, {}, from);
            // The move event is built by hand so it carries the held left button, dragging the bar
            // 250 pixels to the right between press and release.
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(250, 0)),
                             bar->mapToGlobal(QPointF(from + QPoint(250, 0))), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &move);
            QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(250, 0));
            widened = barLeft(window);
            // An x over 300 shows the drag really moved the bar.
            EXPECT_GT(widened, 300) << state;
            EXPECT_TRUE(window.close());
        }
        // The stored SidepaneSplitter is the bar's x after the drag: a bar dragged to 480 would
        // store "480".
        EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "SidepaneSplitter", "x"), QString::number(widened));
        frmMain again;
        again.Load();
        again.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again, testenv::kWaitMs));
        QCoreApplication::processEvents();
        // The restarted window puts the bar at exactly the stored x, in both window states.
        EXPECT_EQ(barLeft(again), widened) << "window state " << state;
        EXPECT_TRUE(again.close());
    }
}
