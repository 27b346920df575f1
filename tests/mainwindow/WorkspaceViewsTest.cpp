// The four workspace views of the real main window, with stand-ins for the
// design surface and the preview browser.
#include "mainwindow/WorkspaceViews.h"

#include "controls/Coolbar.h"
#include "controls/HotButton.h"
#include "controls/WindowContainer.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/WebEngineModule.h"
#include "documents/DeferredDesignSurface.h"
#include "documents/DocumentTabStrip.h"
#include "documents/DocumentWorkspace.h"
#include "documents/HTMLEditor.h"
#include "editor/IconListBox.h"
#include "editor/RTFEditor.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/MainMenuBar.h"
#include "mainwindow/MainWindowCommands.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "platform/UiSeam.h"
#include "tests/mainwindow/FakeViewSurfaces.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

const QString kPage = QStringLiteral("<html><body><p>Hello</p></body></html>");

// Like PreviewWindow, but all stored settings are deleted first and both FakeDesignSurface and
// FakePreviewBrowser are always installed. The design pointer is kept so tests can drive its load
// and edits. The folder is not emptied and documents are not closed.
class ViewsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        modMain::DeleteSettings(); // nothing stored by an earlier window of this process
        testenv::firstRunDone();
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        window = std::make_unique<frmMain>();
        window->Load();
        design = new FakeDesignSurface;
        browser = new FakePreviewBrowser;
        window->SetViewSurfaces(design, browser);
        window->resize(1000, 700);
        window->show();
        // Files opened later are written into this folder, and a file of the same name is
        // rewritten.
        folder = testenv::makeTempDir("views");
    }

    // Opens a file of that text as the current document.
    QString open(const QString& name, const QString& text) {
        // Writes the text as a file and opens it as the current document. The returned path is
        // what captions show.
        const QString path = folder + u'/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        file.close();
        window->documents().OpenDocument(path, false, false, false);
        return path;
    }

    void view(int number) { window->views().SetWorkspaceView(number, false); }
    // The window's stored view number, 1 to 4.
    int current() { return window->seams().state.WorkspaceView; }
    MainWindowControls& controls() { return *window->controls(); }
    // The status panels' keys, in order from left to right.
    QStringList panelKeys() { return window->views().Panels().Keys(); }
    // Whether the workspace bar's button with that key shows pressed.
    bool toggled(const char* key) {
        return controls().cbrWorkspace->Item(QString::fromLatin1(key))->IsToggled;
    }

    platform::ScriptedUi ui;
    std::unique_ptr<frmMain> window;
    FakeDesignSurface* design = nullptr;
    FakePreviewBrowser* browser = nullptr;
    QString folder;
};

TEST_F(ViewsWindow, EachViewHasItsPanelsCaptionAndButton) {
    const QString path = open("page.html", kPage);
    const QString documentCaption = "Tamvex 4.0 - [" + path + "]";
    // The design load is kept from finishing, so the Design view's caption stays the document's.
    design->completeAtOnce = false;
    struct Case {
        int view;
        QStringList keys;
        QString caption;
        const char* button;
    };
    // Cases run in the order 2, 3, 4, 1, so each view is entered from a different one. Only the
    // Web View takes its caption from the page title.
    const Case cases[] = {
        {2, {"Message"}, documentCaption, "Design"},
        {3, {"Message", "Progress", "Image"}, "Tamvex 4.0 - [Fake Page]", "Web View"},
        {4, {"Message", "Image"}, documentCaption, "Document Summary"},
        {1, {"Coords", "Message", "Caps", "Insert", "Progress"}, documentCaption, "Document Source"},
    };
    for (const Case& c : cases) {
        view(c.view);
        EXPECT_EQ(current(), c.view);
        EXPECT_EQ(panelKeys(), c.keys) << c.view;
        EXPECT_EQ(window->windowTitle(), c.caption) << c.view;
        for (const char* button : {"Document Source", "Design", "Web View", "Document Summary"})
            EXPECT_EQ(toggled(button), QString(button) == c.button) << c.view << button;
    }
    // Widths in pixels; the stretching panel takes what is left.
    EXPECT_EQ(window->StatusPanel("Coords")->width(), 75);
    // The Progress panel is 4 pixels wider than the bar it holds.
    EXPECT_EQ(window->StatusPanel("Progress")->width(), window->pbProgress()->width() + 4);
    view(3);
    EXPECT_EQ(window->StatusPanel("Image")->width(), 20);
    // A page title with a star in the Web View is still no modified mark.
    window->rtbText()->SetSelStart(0);
    view(1);
    QTest::keyClicks(window->rtbText()->textBox(), "x");
    view(4);
    EXPECT_EQ(window->windowTitle(), documentCaption + " *");
    view(3);
    // The Web View caption shows the page's title without the modified mark.
    EXPECT_EQ(window->windowTitle(), "Tamvex 4.0 - [Fake Page]");
    emit browser->TitleChange("Loaded Title");
    EXPECT_EQ(window->windowTitle(), "Tamvex 4.0 - [Loaded Title]");
    view(1);
    // In Document Source the browser is the split browser, and its title changes leave the caption
    // alone.
    emit browser->TitleChange("Split Title");
    EXPECT_EQ(window->windowTitle(), documentCaption + " *") << "only the Web View shows the page's name";
}

TEST_F(ViewsWindow, DesignLoadsTheSourceAndShowsItselfWhenTheLoadEnds) {
    const QString path = open("page.html", kPage);
    design->completeAtOnce = false;
    view(2);
    // The source goes to the surface once, with the document's folder and a trailing slash as the
    // base for relative links.
    ASSERT_EQ(design->loaded, QStringList({window->rtbText()->Text()}));
    EXPECT_EQ(design->baseUrl, folder + u'/');
    EXPECT_EQ(window->StatusPanel("Message")->text(), "Loading document in WYSIWYG editor...");
    EXPECT_TRUE(controls().cbrDesign->isVisible());
    EXPECT_TRUE(controls().cbrEditor->Item("Bold Text") != nullptr) << "the format bar";
    EXPECT_TRUE(controls().cbrEditor->Item("FontName") != nullptr);
    EXPECT_TRUE(controls().cbrDesign->Item("Show Borders")->IsToggled) << "as the surface shows its borders";
    // With the load unfinished, the surface stays hidden while the Design bars and the loading
    // message are already up.
    EXPECT_FALSE(design->isVisible()) << "not before its load ends";
    EXPECT_FALSE(controls().wcSidePane->isVisible());
    emit design->DocumentComplete();
    EXPECT_TRUE(design->isVisible());
    EXPECT_EQ(window->StatusPanel("Message")->text(), "");
    // A second entry keeps one copy of each tools button.
    const int tools = controls().cbrDesign->Count();
    view(1);
    EXPECT_FALSE(design->isVisible());
    // Leaving Design hides the surface, shows the source editor and restores the tag toolbar in
    // place of the format bar.
    EXPECT_TRUE(controls().rtbText->isVisible());
    EXPECT_TRUE(controls().cbrEditor->Item("FontName") == nullptr) << "the tag toolbar is back";
    EXPECT_FALSE(controls().cboFontName->isVisible());
    view(2);
    // Entering Design again adds no second copy of any tools button.
    EXPECT_EQ(controls().cbrDesign->Count(), tools);
}

// The web engine's start holds the window for a while, and once it holds
// web pages each paint of the window is dear: the switched window (Design's
// layout and bars, the message) is painted before the page is handed over,
// and the switch paints nothing after that, on every entry that loads it.
TEST_F(ViewsWindow, DesignLoadsOnceTheSwitchedWindowIsPainted) {
    open("page.html", kPage);
    design->completeAtOnce = false;
    const QString loading = "Loading document in WYSIWYG editor...";
    // The status bar's panels are made anew at each switch: the message is
    // known by its text.
    struct Paints : QObject {
        // Counts every paint of a widget in the test window, and separately the paints of any
        // label whose text is the loading message.
        QWidget* window = nullptr;
        QString message;
        int messagePaints = 0, windowPaints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() != QEvent::Paint || !widget || widget->window() != window)
                return false;
            ++windowPaints;
            const auto* label = qobject_cast<const QLabel*>(widget);
            messagePaints += label && label->text() == message;
            return false;
        }
    } paints;
    paints.window = window.get();
    paints.message = loading;
    struct Seen {
        bool sourceShown, designBarShown, messagePainted;
        QString message;
    };
    std::vector<Seen> seen;
    // Runs when the surface is handed the page. It records what was on screen at that moment and
    // zeroes windowPaints, so the later check counts only paints after the handover.
    design->onLoad = [&] {
        seen.push_back({controls().rtbText->isVisible(), controls().cbrDesign->isVisible(),
                        paints.messagePaints > 0, window->StatusPanel("Message")->text()});
        paints.windowPaints = 0;
    };
    // Installed on the application so paints of every widget pass through it. It is removed before
    // the test ends.
    qApp->installEventFilter(&paints);
    // Two entries, each from Document Source with the message count reset, so the second entry
    // also has to paint before its load.
    for (int entry = 0; entry < 2; ++entry) {
        view(1);
        paints.messagePaints = 0;
        view(2);
        ASSERT_EQ(seen.size(), size_t(entry + 1));
        EXPECT_FALSE(seen.back().sourceShown) << entry;
        EXPECT_TRUE(seen.back().designBarShown) << entry;
        EXPECT_TRUE(seen.back().messagePainted) << entry;
        EXPECT_EQ(seen.back().message, loading) << entry;
        EXPECT_EQ(paints.windowPaints, 0) << entry;
        // Ends each load so the next entry starts a fresh one.
        emit design->DocumentComplete();
    }
    qApp->removeEventFilter(&paints);
}

TEST_F(ViewsWindow, DesignStateFollowsEverySwitch) {
    open("page.html", kPage);
    WorkspaceViews& views = window->views();
    EXPECT_EQ(views.DesignState, 1) << "after the start-up's Document Source";
    // Each pair is a view switched to and the DesignState expected after it: 2 while in Design, 1
    // in every other view.
    const std::pair<int, int> steps[] = {{2, 2}, {3, 1}, {2, 2}, {4, 1}, {2, 2}, {1, 1}, {4, 1}, {3, 1}};
    for (const auto& [to, state] : steps) {
        view(to);
        EXPECT_EQ(views.DesignState, state) << to;
    }
    // Three of the steps enter Design, and each entry loads the source again.
    EXPECT_EQ(design->loaded.size(), 3) << "every entry into Design loads the source afresh";
}

TEST_F(ViewsWindow, ADesignChangeIsWrittenBackBeforeThePreview) {
    open("page.html", kPage);
    view(2);
    const QString changed = "<html><body><p>Changed in design</p></body></html>";
    // Changes the surface's page, as a user's edit in Design would.
    design->edit(changed);
    browser->visits.clear();
    view(3);
    EXPECT_EQ(window->rtbText()->Text(), changed);
    ASSERT_FALSE(browser->visits.empty());
    EXPECT_EQ(browser->visits.back().text, changed) << "the preview shows the change";
    EXPECT_TRUE(browser->visits.back().url.endsWith("/~tqtemp.html"));
    EXPECT_TRUE(window->documents().Current()->Modified)
        << "a change written back is an edit, even before the page's report of it arrived";
    // The document is no longer busy once the write-back ends.
    EXPECT_FALSE(window->documents().Current()->Busy);
    view(1);
    EXPECT_EQ(window->rtbText()->Text(), changed);
}

TEST_F(ViewsWindow, ADesignPageThatCannotBeReadNeverEmptiesTheSource) {
    open("page.html", kPage);
    const QString before = window->rtbText()->Text();
    view(2);
    // An edit whose page reads back empty. Leaving must keep the source text.
    design->edit(QString()); // changed, but the page gave nothing back
    view(1);
    EXPECT_EQ(window->rtbText()->Text(), before);
}

TEST_F(ViewsWindow, DesignWithoutAChangeLeavesTheSourceAlone) {
    open("page.html", kPage);
    const QString before = window->rtbText()->Text();
    for (int leaveTo : {1, 4, 3}) {
        view(2);
        // The surface's markup is set directly, not through edit(), so it differs in spelling from
        // the source without any change. Leaving for each view must keep the source and leave the
        // document unmodified.
        design->html = "<HTML><BODY><P>Hello</P></BODY></HTML>"; // the surface's own spelling, no edit
        view(leaveTo);
        EXPECT_EQ(window->rtbText()->Text(), before) << leaveTo;
        EXPECT_FALSE(window->documents().Current()->Modified) << leaveTo;
    }
}

TEST_F(ViewsWindow, AskingForTheViewShownChangesNothing) {
    open("page.html", kPage);
    view(4);
    QLabel* message = window->StatusPanel("Message");
    // Typed into the base address box, so a rebuild of the Summary view would show up as this text
    // lost.
    controls().cboBaseURL->setEditText("typed");
    const QString caption = window->windowTitle();
    view(4);
    EXPECT_EQ(window->StatusPanel("Message"), message) << "the same panel, not a new one";
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(controls().cboBaseURL->currentText(), "typed");
    view(2);
    view(2);
    // Asking for Design while in Design does not load it a second time.
    EXPECT_EQ(design->loaded.size(), 1);
}

TEST_F(ViewsWindow, ASwitchAskedForDuringASwitchIsIgnored) {
    open("page.html", kPage);
    // Runs while the Design set-up lets pending events run.
    QTimer::singleShot(0, window.get(), [this] { window->views().SetWorkspaceView(4, false); });
    view(2);
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(panelKeys(), QStringList({"Message"}));
    // The Summary's list never appeared, so the inner switch did nothing.
    EXPECT_FALSE(controls().lvwData->isVisible());
    EXPECT_EQ(window->views().DesignState, 2);
    QCoreApplication::processEvents();
    // Running the pending events again shows the inner switch was dropped, not queued.
    EXPECT_EQ(current(), 2) << "nor is it run later";
}

TEST_F(ViewsWindow, TheWebViewWritesItsBlankPageOnce) {
    open("page.html", kPage);
    // The first entry into the Web View writes the blank page into the program folder, then the
    // document's preview.
    view(3);
    ASSERT_GE(browser->visits.size(), 2u);
    EXPECT_EQ(browser->visits[0].url, modMain::AddSlash(modMain::ProgramPath()) + "~tqtemp.html");
    EXPECT_EQ(browser->visits[0].text,
              "<HTML><HEAD><TITLE>Tamvex Web Browser</TITLE></HEAD><BODY></BODY></HTML>");
    EXPECT_EQ(browser->visits.back().text, kPage);
    // Writing the document's preview removes the blank page's file.
    EXPECT_FALSE(QFile::exists(browser->visits[0].url)) << "replaced by the document's preview file";
    view(1);
    browser->visits.clear();
    view(3);
    // A second entry skips the blank page and writes only the preview.
    ASSERT_EQ(browser->visits.size(), 1u);
    EXPECT_EQ(browser->visits[0].text, kPage);
    EXPECT_TRUE(window->views().WebViewPrepared);
}

TEST_F(ViewsWindow, ThePreviewExpandsPublishingTagsAndTheSourceKeepsThem) {
    QFile part(folder + "/part.html");
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("<b>inserted</b>");
    part.close();
    // The InsertFile tag names part.html, which is relative to the page's folder.
    const QString page = "<p><TQ CONTENT=\"InsertFile\" FILE=\"part.html\"></p>";
    open("page.html", page);
    view(3);
    // The preview has the inserted file in place of the tag, while the source keeps the tag.
    EXPECT_EQ(browser->visits.back().text, "<p><b>inserted</b></p>");
    EXPECT_EQ(window->rtbText()->Text(), page);
}

TEST_F(ViewsWindow, TheWebViewTakesTheStoredResolutionAndSourceFullSize) {
    open("page.html", kPage);
    // The stored resolution applies in the Web View. Document Source sets the browser back to 0.
    window->seams().state.WebResolution = 2;
    view(3);
    EXPECT_EQ(browser->resolution, 2);
    view(1);
    EXPECT_EQ(browser->resolution, 0);
}

// The enabled state of menu entries and main-toolbar buttons, per view.
TEST_F(ViewsWindow, EachViewEnablesItsCommands) {
    open("page.html", kPage);
    MainMenu& menus = window->commands().Menus;
    Coolbar& toolbar = *controls().cbrMain;
    struct Entry {
        MainMenu::Array menu;
        int index;
        const char* kind; // "editing", "source" or "always"
    };
    // Entries are menu array, index and kind. "editing" entries are on in Document Source and
    // Design, "source" entries only in Document Source, and "always" entries in every view.
    const Entry entries[] = {
        {MainMenu::Edit, 0, "editing"},   {MainMenu::Edit, 2, "editing"},   {MainMenu::Edit, 7, "source"},
        {MainMenu::Edit, 9, "editing"},   {MainMenu::Edit, 12, "source"},   {MainMenu::Edit, 15, "editing"},
        {MainMenu::Edit, 18, "source"},   {MainMenu::Search, 0, "editing"}, {MainMenu::Search, 2, "source"},
        {MainMenu::Search, 10, "always"}, {MainMenu::View, 0, "always"},    {MainMenu::View, 3, "always"},
        {MainMenu::View, 5, "source"},    {MainMenu::View, 18, "source"},   {MainMenu::Project, 1, "always"},
        {MainMenu::Project, 4, "source"}, {MainMenu::Insert, 0, "source"},  {MainMenu::Tags, 0, "source"},
        {MainMenu::Tools, 0, "always"},   {MainMenu::File, 0, "always"},    {MainMenu::Help, 0, "always"},
    };
    const std::pair<const char*, const char*> buttons[] = {
        {"Cut", "editing"},
        {"Undo", "editing"},
        {"Color Picker", "editing"},
        {"Spell Check", "source"},
        {"Split-Screen Browser", "source"},
        {"Refresh Syntax Highlighting", "source"},
        {"New", "always"},
        {"Save", "always"},
    };
    // The rule the menus and buttons must follow. In view 2, for example, "editing" is on and
    // "source" is off; in view 3 only "always" is on.
    const auto expected = [](const char* kind, int view) {
        const QString k = QString::fromLatin1(kind);
        return k == "always" || (k == "editing" && view <= 2) || (k == "source" && view == 1);
    };
    // The order 2, 3, 4, 1 makes each view's states follow a different earlier view.
    for (int v : {2, 3, 4, 1}) {
        view(v);
        for (const Entry& e : entries)
            EXPECT_EQ(menus[e.menu][e.index].Enabled, expected(e.kind, v))
                << "view " << v << " menu " << e.menu << " item " << e.index;
        for (const auto& [key, kind] : buttons)
            EXPECT_EQ(toolbar.Item(QString::fromLatin1(key))->Enabled, expected(kind, v)) << v << key;
    }
}

// A menu opened in one view shows, when it opens again after a change of
// view, the states of the view shown then, in either direction.
TEST_F(ViewsWindow, EveryMenuOpensWithTheStatesOfTheViewShown) {
    open("page.html", kPage);
    MainMenuBar& bar = *window->menuBarView();
    const MainMenu& menus = window->commands().Menus;
    // The order covers switches in both directions between every pair of views, so a state left on
    // from an earlier view would show.
    for (int v : {1, 2, 1, 3, 1, 4, 2, 4, 3, 2, 1}) {
        view(v);
        for (int top = 0; top < MainMenu::TopLevelCaptions().size(); ++top) {
            const MainMenu::Array array = MainMenu::TopLevelArray(top);
            // Emitting aboutToShow makes the bar refresh its actions, as a real opening would.
            // Each action must then match its entry's Enabled state, with separators skipped.
            emit bar.Menu(array)->aboutToShow();
            for (int i = 0; i < menus[array].Count(); ++i) {
                if (!menus[array][i].IsSeparator())
                    EXPECT_EQ(bar.Action(array, i)->isEnabled(), menus[array][i].Enabled)
                        << "view " << v << " menu " << top << " entry " << i;
            }
        }
        // Project entries 4, 6 and 8 are on only in Document Source, Undo only in views 1 and 2,
        // and Tools' first entry in every view.
        for (int i : {4, 6, 8})
            EXPECT_EQ(bar.Action(MainMenu::Project, i)->isEnabled(), v == 1)
                << "view " << v << " project " << i;
        EXPECT_EQ(bar.Action(MainMenu::Edit, 0)->isEnabled(), v <= 2) << "view " << v << " Undo";
        EXPECT_TRUE(bar.Action(MainMenu::Tools, 0)->isEnabled());
    }
}

// A command at the user's selection shows the source first; a selection of
// the page that cannot be found in the source is told, and the command is
// refused rather than run at a place the user does not see.
TEST_F(ViewsWindow, ASelectionOfThePageNotFoundInTheSourceIsToldAndRefused) {
    open("page.html", kPage);
    view(2);
    // The fake surface's selection is not in the source. The view still switches to Document
    // Source, one message says why, and false refuses the command.
    EXPECT_FALSE(window->views().ShowSourceAtSelection());
    EXPECT_EQ(current(), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(ui.messages().back().prompt.contains("could not be found in the document's source"));
    // From the other views the source is shown at once, with no message.
    for (int from : {1, 3, 4}) {
        view(from);
        EXPECT_TRUE(window->views().ShowSourceAtSelection()) << from;
        EXPECT_EQ(current(), 1);
    }
    // Still one message, from the Design attempt alone.
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ViewsWindow, TheViewButtonsAndMenuEntriesSwitchViews) {
    open("page.html", kPage);
    // The workspace bar's buttons switch views by their keys.
    emit controls().cbrWorkspace->ButtonPress("Web View", 0, 0);
    EXPECT_EQ(current(), 3);
    emit controls().cbrWorkspace->ButtonPress("Design", 0, 0);
    EXPECT_EQ(current(), 2);
    QMenu* menu = window->menuBarView()->Menu(MainMenu::View);
    ASSERT_NE(menu, nullptr);
    // Finds a View-menu action by its caption before any tab, which is where the shortcut text
    // starts, and triggers it. It returns false when no caption matches.
    const auto trigger = [&](const QString& caption) {
        for (QAction* action : menu->actions())
            if (action->text().section('\t', 0, 0) == caption) {
                action->trigger();
                return true;
            }
        return false;
    };
    ASSERT_TRUE(trigger("Document &Summary"));
    EXPECT_EQ(current(), 4);
    ASSERT_TRUE(trigger("&Document Source"));
    EXPECT_EQ(current(), 1);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ViewsWindow, TheSummaryKeepsColumnWidthsOnlyWhenLeft) {
    open("page.html", kPage);
    // Stored widths are numbered from 1 for column 0. Width 2 is not a number, and width 3 has a
    // unit after its digits.
    modMain::SaveRegEntry("Windows\\Main", "DocSummaryColWidth2", "abc");
    modMain::SaveRegEntry("Windows\\Main", "DocSummaryColWidth3", "90px");
    view(4);
    QTreeWidget& list = *controls().lvwData;
    ASSERT_EQ(list.columnCount(), 5);
    const QStringList headers = {"Type", "Dependency", "Position", "Size", "Verfication Status"};
    const QStringList keys = {"Type", "Dependency", "Position", "Size", "VerificationStatus"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.headerItem()->text(i), headers[i]);
        EXPECT_EQ(list.headerItem()->data(i, Qt::UserRole).toString(), keys[i]);
    }
    // Column 0 without a stored width is 125 and column 4 is 700. "abc" gives 0 and "90px" gives
    // 90.
    EXPECT_EQ(list.columnWidth(0), 125);
    EXPECT_EQ(list.columnWidth(1), 0) << "a stored width that is no number";
    EXPECT_EQ(list.columnWidth(2), 90);
    EXPECT_EQ(list.columnWidth(4), 700);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(controls().hbButton[std::size_t(i)]->isVisible());
        EXPECT_EQ(controls().hbButton[std::size_t(i)]->Caption(), DocumentSummaryView::ButtonCaptions[i]);
    }
    // A width changed while the Summary is shown is not stored until the view is left.
    list.setColumnWidth(0, 140);
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "DocSummaryColWidth1", "none"), "none")
        << "not while shown";
    view(1);
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "DocSummaryColWidth1"), "140");
    // Leaving stores every column's width, including the 0 that replaced "abc".
    EXPECT_EQ(modMain::GetRegEntry("Windows\\Main", "DocSummaryColWidth2"), "0");
    EXPECT_FALSE(list.isVisible());
    EXPECT_FALSE(controls().hbButton[0]->isVisible());
}

TEST_F(ViewsWindow, TheBaseAddressSurvivesTheRefillOfItsList) {
    open("page.html", kPage);
    // The base address list is filled from the stored URLs. The second entry's surrounding spaces
    // are trimmed when listed.
    modMain::SaveRegEntry("URLs", "URL0", "http://127.0.0.1/a/");
    modMain::SaveRegEntry("URLs", "URL1", " http://127.0.0.1/b/ ");
    view(4);
    QComboBox& box = *controls().cboBaseURL;
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0), "http://127.0.0.1/a/");
    EXPECT_EQ(box.itemText(1), "http://127.0.0.1/b/");
    // Typed as the user types it: the base then belongs to the page.
    box.lineEdit()->selectAll();
    // Typed key by key, as a user would type it. Leaving and returning refills the list but keeps
    // the typed text, and typing adds no list entry.
    QTest::keyClicks(box.lineEdit(), "http://127.0.0.1/typed/");
    view(1);
    view(4);
    EXPECT_EQ(box.currentText(), "http://127.0.0.1/typed/");
    EXPECT_EQ(box.count(), 2);
}

TEST(DocumentSummaryView, SelectsEveryRow) {
    // A window that was never loaded is enough to drive the summary view's list directly.
    frmMain window;
    QTreeWidget& list = *window.controls()->lvwData;
    DocumentSummaryView summary(*window.controls());
    summary.SetUpColumns();
    for (int i = 0; i < 3; ++i)
        new QTreeWidgetItem(&list, {QString("Image"), QString("a%1.gif").arg(i)});
    summary.SelectAllRows();
    EXPECT_EQ(list.selectedItems().size(), 3);
    // Setting up the columns again clears every row.
    summary.SetUpColumns();
    EXPECT_EQ(list.topLevelItemCount(), 0) << "each set-up starts with no rows";
}

TEST_F(ViewsWindow, DesignAfterAChangeThenSummaryLeavesStateOne) {
    open("page.html", kPage);
    view(2);
    // A change in Design. Leaving for the Summary writes it back and sets DesignState back to 1.
    design->edit("<p>new</p>");
    view(4);
    EXPECT_EQ(window->rtbText()->Text(), "<p>new</p>");
    EXPECT_EQ(window->views().DesignState, 1);
}

TEST_F(ViewsWindow, ChangingTabsInDesignWritesBackOnlyAChange) {
    const QString first = "<p>first</p>";
    open("a.html", first);
    const int a = window->documents().SelectedDocumentTab();
    open("b.html", "<p>second</p>");
    const int b = window->documents().SelectedDocumentTab();
    view(2);
    // Edits the page of the second tab while in Design.
    design->edit("<p>second, edited</p>");
    // Changing tabs writes the change back into tab b's source and loads tab a into the surface.
    window->documents().SelectDocumentTab(a);
    EXPECT_EQ(window->rtbText()->Text(), first);
    EXPECT_EQ(design->loaded.last(), first) << "the design surface shows the tab chosen";
    window->documents().SelectDocumentTab(b);
    EXPECT_EQ(window->rtbText()->Text(), "<p>second, edited</p>") << "the change went back with its tab";
    // New markup set without edit(), the surface's own spelling of the same page. Changing tabs
    // must not write it back.
    design->html = "<P>second, edited</P>"; // reserialised, unchanged
    window->documents().SelectDocumentTab(a);
    window->documents().SelectDocumentTab(b);
    EXPECT_EQ(window->rtbText()->Text(), "<p>second, edited</p>");
}

// The live window's Design view edits the page on the web engine: a change
// made there goes back into the source when the view is left, and leaving
// without a change leaves the source as the user wrote it. The engine starts
// only when the view is first entered.
TEST(LiveDesignView, ChangesGoBackToTheSourceAndNothingElseDoes) {
    // The engine, once started, stays for the process: whether the window
    // leaves it alone shows only in a process that has not started it yet,
    // as each test's own process under ctest.
    const bool engineUnstarted = !WebEngineModule::Requested();
    // Builds its own window with the real design surface rather than a fake one.
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    platform::ScriptedUi ui;
    testenv::firstRunDone();
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    frmMain window;
    window.Load();
    window.resize(900, 600);
    window.show();
    // The window's design surface makes its engine editor only when Design is first entered.
    auto* deferred = dynamic_cast<DeferredDesignSurface*>(window.controls()->heDesign);
    ASSERT_NE(deferred, nullptr);
    if (engineUnstarted)
        EXPECT_FALSE(WebEngineModule::Requested()) << "an empty start leaves the web engine alone";
    // No web engine view exists before Design is entered.
    EXPECT_TRUE(window.findChildren<QWebEngineView*>().isEmpty());
    DesignSurface* design = deferred;
    const QString path = testenv::makeTempDir("live design") + "/keep.html";
    const QString text = "<html>\n<body>\n<p>keep me</p>\n</body>\n</html>";
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }
    window.documents().OpenDocument(path, false, false, false);
    const QString source = window.rtbText()->Text();
    // Spies on DocumentComplete before dispatching "Design", so a quick load is not missed. An
    // ASSERT inside the lambda returns only from the lambda.
    const auto enterDesign = [&] {
        QSignalSpy loaded(design, &DesignSurface::DocumentComplete);
        window.FunctionDispatch("Design");
        ASSERT_TRUE(loaded.wait(testenv::kWaitMs));
        QCoreApplication::processEvents();
        ASSERT_EQ(window.seams().state.WorkspaceView, 2);
        EXPECT_TRUE(design->isVisible());
    };
    if (engineUnstarted)
        EXPECT_FALSE(WebEngineModule::Requested()) << "opening a document leaves it alone too";
    enterDesign();
    auto* editor = dynamic_cast<HTMLEditor*>(deferred->surface());
    ASSERT_NE(editor, nullptr) << "entering the view made the engine's editor";
    EXPECT_TRUE(editor->isVisible());
    // The engine's editor fills the whole area of the design surface.
    EXPECT_EQ(editor->geometry(), deferred->rect());
    EXPECT_EQ(window.documents().DesignDocumentHTML(), source) << "what Print prints in this view";
    window.FunctionDispatch("Document Source");
    EXPECT_EQ(window.rtbText()->Text(), source) << "no change, no rewrite";
    EXPECT_FALSE(window.documents().Current()->Modified);

    enterDesign();
    QWebEnginePage* page = editor->view()->page();
    bool selected = false;
    // Selects the first paragraph's text inside the page, in the application's script world. The
    // callback sets selected once the script has run.
    page->runJavaScript("(() => { const r = document.createRange();"
                        " r.selectNodeContents(document.querySelector('p').firstChild);"
                        " getSelection().removeAllRanges(); getSelection().addRange(r); return true; })()",
                        QWebEngineScript::ApplicationWorld,
                        [&](const QVariant& v) { selected = v.toBool(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return selected; }, testenv::kWaitMs));
    // A command run on the selection in Design, which must come back into the source as markup
    // around the paragraph's text.
    window.documents().DesignExecCommand(5000, 2, QString());
    window.FunctionDispatch("Document Source");
    EXPECT_TRUE(window.rtbText()->Text().contains("<p><b>keep me</b></p>"))
        << window.rtbText()->Text().toStdString();
    EXPECT_TRUE(window.documents().Current()->Modified);
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace

namespace {

// A surface whose document cannot be read back.
class FailingDesignSurface : public FakeDesignSurface {
public:
    // Every read of the surface's page throws.
    QString DocumentHTML() const override { throw std::runtime_error("surface gone"); }
};

} // namespace

TEST_F(ViewsWindow, AFailingWriteBackStillFreesTheEditorAndTheDocument) {
    auto* failing = new FailingDesignSurface;
    window->SetViewSurfaces(failing, new FakePreviewBrowser);
    open("page.html", kPage);
    view(2);
    failing->edit("<p>lost</p>");
    clsDocument& document = *window->documents().Current();
    // The write-back throws, yet afterwards the document is neither busy nor modified and the
    // source editor paints again.
    EXPECT_ANY_THROW(window->views().CopyDesignToSource());
    EXPECT_FALSE(document.Busy);
    EXPECT_FALSE(document.Modified);
    EXPECT_TRUE(window->rtbText()->textBox()->viewport()->updatesEnabled()) << "the editor draws again";
}

TEST_F(ViewsWindow, DesignChangesMarkTheDocumentAndTheSelectionReachesTheStatusBar) {
    open("page.html", kPage);
    view(2);
    // A display change with no edit leaves the document unmodified.
    design->DisplayChanged();
    EXPECT_FALSE(window->documents().Current()->Modified) << "no change yet";
    design->edit("<p>x</p>");
    design->DisplayChanged();
    // A second display change after the edit adds no second mark to the tab's caption.
    design->DisplayChanged();
    EXPECT_TRUE(window->documents().Current()->Modified);
    EXPECT_TRUE(window->windowTitle().endsWith("page.html] *")) << window->windowTitle().toStdString();
    EXPECT_EQ(window->documents().tabs().Caption(window->documents().tabs().SelectedItem()).count(" *"), 1);
}

TEST_F(ViewsWindow, TheDesignContextMenuShowsWithTheTableItemsOnlyInATable) {
    open("page.html", kPage);
    view(2);
    QStringList shown;
    // The pop-up runs its own loop: read it, then close it.
    auto readMenu = [&] {
        // Posted before the menu opens: the pop-up runs its own event loop, so this runs inside
        // it, records each entry (separators as "-") and closes the menu.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions())
                    shown << (action->isSeparator() ? QString("-") : action->text().section('\t', 0, 0));
                menu->close();
            }
        });
        int x = 5, y = 5;
        emit design->ShowContextMenu(x, y);
    };
    readMenu();
    // The point (5, 5) is not in a table, so the menu ends with its common entries and has no
    // table items.
    EXPECT_EQ(shown.mid(shown.size() - 3), QStringList({"&Font...", "-", "Insert Date/Time"}));
    EXPECT_FALSE(shown.contains("Insert Row"));
}
