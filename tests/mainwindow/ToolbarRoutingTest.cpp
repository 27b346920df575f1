/*
 * Checks how ToolbarRouting turns a button press on each toolbar into calls through the main
 * window's dispatcher and ports, read back from the recording window's call log. Each case builds
 * a fresh Routed window, whose press clears the log, routes one key through ButtonPress and
 * returns the calls in order. Ordinary keys dispatch a command and then move the focus to the
 * toolbar's view. Web keys change browser state at once, and keys with the Selector: prefix pop up
 * a three-item icon menu at the pointer. A failure is either reported or skipped depending on the
 * toolbar.
 */
#include "mainwindow/ToolbarRouting.h"

#include "RecordingMainWindow.h"

#include <gtest/gtest.h>

namespace {

using Toolbar = MainWindowPort::Toolbar;

// A window whose toolbars are routed; "Open" is bound to Ctrl+O and "Save As
// Template" to no key; every other item has no record.
struct Routed : RecordingMainWindow {
    // The hot-key lookup knows only Open, which is why only the Open item of a selector menu shows
    // Ctrl+O.
    ToolbarRouting routing{
        dispatcher, [](const QString& command) { return command == "Open" ? QString("Ctrl+O") : QString(); }};
    // x and y are the pointer point, which selector keys use to place the pop-up menu.
    QStringList press(Toolbar toolbar, const QString& key, int x = 0, int y = 0) {
        log.calls.clear();
        routing.ButtonPress(toolbar, key, x, y);
        return log.calls;
    }
};

} // namespace

// The expected focus call depends on the toolbar: the main and editor toolbars give Focus(0),
// design gives Focus(1), web gives Focus(2), and the side-pane and workspace toolbars move no
// focus.
TEST(ToolbarRouting, ButtonsDispatchTheirKeyAndGiveTheFocusBackToTheirView) {
    const QString focusSource = "window.Focus(0)";
    struct Case {
        Toolbar toolbar;
        const char* key;
        QStringList calls;
    } cases[] = {
        {Toolbar::Main, "Save", {"docs.SaveDocument", focusSource}},
        {Toolbar::Editor, "Tasks", {"seam.SidePaneView(5)", focusSource}},
        {Toolbar::Design, "Copy", {"editor.Copy", "window.Focus(1)"}},
        {Toolbar::Sidepane, "FilesOpen", {"panes.FilesCommand(FilesOpen)"}},
        {Toolbar::Workspace, "Design", {"seam.Design"}},
        {Toolbar::Web, "WebRefresh", {"docs.BrowserRefresh", "window.Focus(2)"}},
        {Toolbar::Web, "WebBack", {"docs.BrowserGoBack", "window.Focus(2)"}},
        {Toolbar::Web, "WebForward", {"docs.BrowserGoForward", "window.Focus(2)"}},
        {Toolbar::Web, "WebStop", {"docs.BrowserStop", "window.Focus(2)"}},
        {Toolbar::Web, "WebRes800x600", {"docs.SetBrowserResolution(2)", "window.Focus(2)"}},
        // Another key on the web toolbar does nothing but move the focus.
        {Toolbar::Web, "Save", {"window.Focus(2)"}},
        // The main part of a selector is an ordinary button.
        {Toolbar::Main, "Open", {"docs.SetWorkspaceView(1,0)", "docs.OpenDocument()", focusSource}},
    };
    for (const Case& c : cases) {
        // A fresh window per case keeps one press's state and log from reaching the next.
        Routed r;
        EXPECT_EQ(r.press(c.toolbar, c.key), c.calls) << c.key;
    }
}

TEST(ToolbarRouting, WebViewSettingsChangeAtOnce) {
    Routed r;
    const std::pair<const char*, int> resolutions[] = {
        {"WebRes640x480", 1}, {"WebRes1024x768", 3}, {"WebResFull", 0}, {"WebRes800x600", 2}};
    for (const auto& [key, value] : resolutions) {
        r.press(Toolbar::Web, key);
        EXPECT_EQ(r.state.WebResolution, value) << key;
    }
    // Each ruler key flips only its own ruler, then resizes the form and the workspace before the
    // focus moves; pressing vertical and then horizontal turns the vertical ruler off and the
    // horizontal one back on.
    EXPECT_EQ(r.press(Toolbar::Web, "WebHorizontalRuler"),
              QStringList({"window.Form_Resize", "window.picWorkspace_Resize", "window.Focus(2)"}));
    EXPECT_FALSE(r.state.WebHorizontalRuler);
    EXPECT_TRUE(r.state.WebVerticalRuler);
    r.press(Toolbar::Web, "WebVerticalRuler");
    r.press(Toolbar::Web, "WebHorizontalRuler");
    EXPECT_TRUE(r.state.WebHorizontalRuler);
    EXPECT_FALSE(r.state.WebVerticalRuler);
}

TEST(ToolbarRouting, SelectorsOpenTheirThreeItemsWithHotKeyTextsAndImages) {
    Routed r;
    // The main toolbar passes the pointer point unchanged, (40, 26); in the editor case below,
    // (10, 26) becomes (160, 86), an offset of 150 across and 60 down.
    EXPECT_EQ(r.press(Toolbar::Main, "Selector:Open", 40, 26),
              QStringList({"window.PopupIconMenu(40,26)", "window.Redraw(0,Open)", "window.Focus(0)"}));
    EXPECT_EQ(r.window.lastMenu, QStringList({"Open=&Open...|Ctrl+O|open",
                                              "Open from the Web=Open from the &Web...||openfromtheweb",
                                              "Convert Text File=Convert Text &File...||"}));
    // On the editor's toolbar the point moves by the workspace's corner.
    EXPECT_EQ(
        r.press(Toolbar::Editor, "Selector:Send Backward", 10, 26),
        QStringList({"window.PopupIconMenu(160,86)", "window.Redraw(3,Send Backward)", "window.Focus(0)"}));
    // Entries read command=caption|hot key|image; Save As and Convert Text File have no image, and
    // only Open has a hot key.
    EXPECT_EQ(r.window.lastMenu, QStringList({"Send to Back=Send to Bac&k||sendtoback",
                                              "Send Backward=Send &Backward||sendbackward",
                                              "Send Below Text=Send Below &Text||sendbelowtext"}));
    r.press(Toolbar::Main, "Selector:Save");
    EXPECT_EQ(r.window.lastMenu, QStringList({"Save=&Save||save", "Save As=Save &As...||",
                                              "Save As Template=Save As &Template...||saveastemplate"}));
    r.press(Toolbar::Editor, "Selector:Bring Forward");
    EXPECT_EQ(r.window.lastMenu.size(), 3);
    // SelectorItems given the bare name Open, without the Selector: prefix, returns no items.
    EXPECT_TRUE(ToolbarRouting::SelectorItems("Open").empty());
}

TEST(ToolbarRouting, MainToolbarErrorsGoToTheReporterOthersAreSkipped) {
    class FailingDocuments : public RecordingDocuments {
    public:
        using RecordingDocuments::RecordingDocuments;
        void SaveDocument() override {
            log.add("docs.SaveDocument");
            throw platform::VbError(70, "Permission denied");
        }
    };
    // The result is the same for both toolbars and either second answer. The dispatcher asks the
    // first answer and makes the only report, 70, so the second answer is never asked for and the
    // focus step still follows.
    for (const Toolbar toolbar : {Toolbar::Main, Toolbar::Editor}) {
        for (const int answer : {int(mainwindow::StepGoOn), int(mainwindow::StepLeave)}) {
            Routed r;
            FailingDocuments documents(r.log);
            r.dispatcher.context().documents = &documents;
            r.reporter.answers = {int(mainwindow::StepGoOn), answer};
            // The dispatcher reports the failed save itself; the toolbar then
            // goes on to the focus.
            EXPECT_EQ(r.press(toolbar, "Save"), QStringList({"docs.SaveDocument", "window.Focus(0)"}));
            EXPECT_EQ(r.reporter.numbers, std::vector<int>({70}));
        }
    }
    // A failing focus step on the main toolbar reaches the reporter, on the
    // design toolbar it is skipped.
    class FailingWindow : public RecordingWindow {
    public:
        using RecordingWindow::RecordingWindow;
        void FocusIfVisible(Control) override { throw platform::VbError(5, "Invalid procedure call"); }
    };
    // Undo is pressed with a window whose focus step throws error 5; the main toolbar passes it to
    // the reporter once, and the design toolbar drops it.
    for (const Toolbar toolbar : {Toolbar::Main, Toolbar::Design}) {
        Routed r;
        FailingWindow window(r.log);
        r.dispatcher.context().window = &window;
        r.press(toolbar, "Undo");
        EXPECT_EQ(r.reporter.numbers.size(), toolbar == Toolbar::Main ? 1u : 0u);
    }
}
