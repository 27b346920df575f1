/*
 * Routes the button presses of the main window's six coolbars. Web-toolbar keys go to a fixed
 * table of browser and ruler actions, selector keys on the main and editor toolbars open an icon
 * menu of related commands, and every other key goes to the function dispatcher by name. Each
 * press runs as a series of steps through a Press object, which skips the rest once the reporter
 * says to leave. Only the main toolbar reports to the window's reporter, while the others go on
 * silently; after the action, the control that belongs to the toolbar gets the focus if it is
 * visible.
 */
#include "mainwindow/ToolbarRouting.h"

#include "controls/Coolbar.h"
#include "controls/IconMenu.h"
#include "mainwindow/MainWindowAdapter.h"

namespace {

// A key that starts with this names a drop-down; the rest of the key names the button to redraw.
const QString kSelectorPrefix = QStringLiteral("Selector:");

mainwindow::StepReporter silentReporter() {
    // Answers every error with go-on, so a failing step is passed over and later steps still run.
    return [](const platform::VbError&) { return int(mainwindow::StepGoOn); };
}

// Runs one step of a press.
using Step = std::function<bool(const std::function<void()>&)>;

// The web toolbar's keys and what each does.
struct WebKey {
    const char* key;
    void (*action)(MainWindowContext& c, const Step& step);
};

template <int Resolution> void resolution(MainWindowContext& c, const Step& step) {
    // Resolution 0 is full width, and 1 to 3 are the fixed sizes named by the keys in the table
    // below.
    step([&] { c.state->WebResolution = Resolution; });
    step([&] { c.documents->SetBrowserResolution(Resolution); });
}

template <bool MainWindowState::*Ruler> void ruler(MainWindowContext& c, const Step& step) {
    // Toggles the ruler flag picked by the member pointer, then lays out the window and the
    // workspace again.
    step([&] { c.state->*Ruler = !(c.state->*Ruler); });
    step([&] { c.window->Form_Resize(); });
    step([&] { c.window->picWorkspace_Resize(); });
}

// Searched in order for an exact key; a web key that is not listed runs only the focus step.
const WebKey kWebKeys[] = {
    {"WebRefresh",
     [](MainWindowContext& c, const Step& step) { step([&] { c.documents->BrowserRefresh(); }); }},
    {"WebBack", [](MainWindowContext& c, const Step& step) { step([&] { c.documents->BrowserGoBack(); }); }},
    {"WebForward",
     [](MainWindowContext& c, const Step& step) { step([&] { c.documents->BrowserGoForward(); }); }},
    {"WebStop", [](MainWindowContext& c, const Step& step) { step([&] { c.documents->BrowserStop(); }); }},
    {"WebResFull", resolution<0>},
    {"WebRes640x480", resolution<1>},
    {"WebRes800x600", resolution<2>},
    {"WebRes1024x768", resolution<3>},
    {"WebHorizontalRuler", ruler<&MainWindowState::WebHorizontalRuler>},
    {"WebVerticalRuler", ruler<&MainWindowState::WebVerticalRuler>},
};

} // namespace

// The steps of one press: each failing step goes to the press's reporter,
// and once it has said to leave every later step is skipped.
class ToolbarRouting::Press {
public:
    explicit Press(mainwindow::StepReporter report) : m_report(std::move(report)) {}

    bool operator()(const std::function<void()>& statement) {
        // A false result from RunStep ends the press, and the flag stays set for the rest of the
        // Press's life.
        if (!m_left && !mainwindow::RunStep(m_report, statement))
            m_left = true;
        return !m_left;
    }

private:
    mainwindow::StepReporter m_report;
    bool m_left = false;
};

ToolbarRouting::ToolbarRouting(FunctionDispatcher& dispatcher, HotkeyText hotkeyText)
    : m_dispatcher(dispatcher), m_hotkeyText(std::move(hotkeyText)) {}

std::vector<ToolbarRouting::SelectorItem> ToolbarRouting::SelectorItems(const QString& selectorKey) {
    // The whole selector key is matched exactly; an unknown selector gives an empty list and so an
    // empty menu.
    if (selectorKey == QLatin1String("Selector:Open"))
        return {{"Open", "&Open...", "open"},
                {"Open from the Web", "Open from the &Web...", "openfromtheweb"},
                {"Convert Text File", "Convert Text &File...", ""}};
    if (selectorKey == QLatin1String("Selector:Save"))
        return {{"Save", "&Save", "save"},
                {"Save As", "Save &As...", ""},
                {"Save As Template", "Save As &Template...", "saveastemplate"}};
    if (selectorKey == QLatin1String("Selector:Bring Forward"))
        return {{"Bring to Front", "Bring to F&ront", "bringtofront"},
                {"Bring Forward", "Bring &Forward", "bringforward"},
                {"Bring Above Text", "Bring Above &Text", "bringabovetext"}};
    if (selectorKey == QLatin1String("Selector:Send Backward"))
        return {{"Send to Back", "Send to Bac&k", "sendtoback"},
                {"Send Backward", "Send &Backward", "sendbackward"},
                {"Send Below Text", "Send Below &Text", "sendbelowtext"}};
    return {};
}

void ToolbarRouting::ButtonPress(Toolbar toolbar, const QString& key, int x, int y) {
    MainWindowContext& c = m_dispatcher.context();
    // Only the main toolbar reports failures; presses on any other toolbar go on past them.
    Press press(toolbar == Toolbar::Main ? c.report : silentReporter());
    // Selector keys on the workspace, side-pane and design toolbars go to the dispatcher like any
    // other key.
    const bool selectorBar = toolbar == Toolbar::Main || toolbar == Toolbar::Editor;
    if (toolbar == Toolbar::Web)
        webButton(press, key);
    else if (selectorBar && key.startsWith(kSelectorPrefix))
        selectorDropDown(press, toolbar, key, x, y);
    else
        press([&] { m_dispatcher.FunctionDispatch(key); });

    using Control = MainWindowPort::Control;
    // The focus step is skipped if the reporter has already said to leave during the action.
    switch (toolbar) {
    case Toolbar::Main:
    case Toolbar::Editor:
        press([&] { c.window->FocusIfVisible(Control::SourceEditor); });
        break;
    case Toolbar::Design:
        press([&] { c.window->FocusIfVisible(Control::DesignEditor); });
        break;
    case Toolbar::Web:
        press([&] { c.window->FocusIfVisible(Control::WebBrowser); });
        break;
    case Toolbar::Workspace:
    case Toolbar::Sidepane:
        break;
    }
}

void ToolbarRouting::selectorDropDown(Press& press, Toolbar toolbar, const QString& key, int x, int y) {
    MainWindowContext& c = m_dispatcher.context();
    clsMenus& menus = c.iconMenu->Menus();
    std::shared_ptr<clsMenu> menu;
    // The icon menu's one menu is rebuilt on every press, and Menu(1) fetches the menu that was
    // just added.
    press([&] {
        menus.Clear();
        menus.Add(QString());
        menu = menus.Menu(1);
    });
    for (const SelectorItem& item : SelectorItems(key)) {
        const QString itemKey = QLatin1String(item.key);
        press([&] {
            // If building the menu failed and the reporter went on, menu is null and the items are
            // skipped.
            if (menu)
                menu->Add(itemKey, QLatin1String(item.caption), m_hotkeyText(itemKey),
                          QLatin1String(item.image));
        });
    }
    // The main toolbar lies at the client area's origin, the editor's
    // toolbar at the workspace's top-left corner.
    QPoint at(x, y);
    // A press at x 5, y 3 on the editor toolbar, with the workspace origin at (0, 60), pops the
    // menu at (5, 63).
    if (toolbar == Toolbar::Editor)
        press([&] { at += c.window->WorkspaceOrigin(); });
    // The selector is drawn released before the chosen command runs, so it
    // does not look pressed behind the box the command opens.
    press([&] {
        c.window->PopupIconMenu(at, [&] {
            // mid drops the prefix, so "Selector:Save" redraws the Save button.
            press([&] { c.window->RedrawToolbarButton(toolbar, key.mid(kSelectorPrefix.size())); });
        });
    });
}

void ToolbarRouting::webButton(Press& press, const QString& key) {
    MainWindowContext& c = m_dispatcher.context();
    // Wraps the Press so that the table's actions, written against Step, stop together with the
    // rest of the press.
    const Step step = [&press](const std::function<void()>& s) { return press(s); };
    for (const WebKey& web : kWebKeys) {
        if (key == QLatin1String(web.key)) {
            web.action(c, step);
            return;
        }
    }
}

void ToolbarRouting::IconMenuClick(const QString& key) {
    // A command chosen from the icon menu reports nothing, so a failing command is passed over.
    Press press(silentReporter());
    press([&] { m_dispatcher.FunctionDispatch(key); });
}

void ToolbarRouting::Connect(Coolbar& bar, Toolbar toolbar) {
    // The coolbar is the connection's context, so the connection ends with the bar; the lambda
    // captures this, which must outlive every connected bar.
    QObject::connect(&bar, &Coolbar::ButtonPress, &bar,
                     [this, toolbar](const QString& key, int x, int y) { ButtonPress(toolbar, key, x, y); });
}

void ToolbarRouting::ConnectToolbars(QWidget& window) {
    for (const Toolbar toolbar : {Toolbar::Main, Toolbar::Workspace, Toolbar::Sidepane, Toolbar::Editor,
                                  Toolbar::Design, Toolbar::Web}) {
        // Bars are found by the names MainWindowAdapter gives them; a toolbar with no child of
        // that name is left unconnected.
        if (auto* bar = window.findChild<Coolbar*>(MainWindowAdapter::ToolbarName(toolbar)))
            Connect(*bar, toolbar);
    }
}
