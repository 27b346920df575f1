/*
 * Loads the main window's toolbars from their built-in definitions, then sets button states from
 * the window's settings. Each loader fills the Coolbar first, because setToggled and the enabled
 * flag can reach only items that already exist, and ends with Refresh. Widgets such as the address
 * and font boxes are placed as object items ahead of the definition's buttons. The loaders that
 * rebuild a toolbar pass false to LoadToolbarResource; those that pass true first place their own
 * items.
 */
#include "mainwindow/MainToolbars.h"

#include "controls/Coolbar.h"
#include "controls/ToolbarDefinition.h"

#include <QVariant>

namespace MainToolbars {

namespace {

void setToggled(Coolbar& bar, const QString& key, bool down) {
    // A key that is not on the toolbar is ignored, not reported.
    if (clsCoolbarItem* item = bar.Item(key))
        item->IsToggled = down;
}

void placeWindow(Coolbar& bar, const QString& key, QWidget* window) {
    // The widget travels as a QVariant in the last argument; the other fields stay empty.
    bar.Add(CB_OBJECT, key, {}, {}, {}, false, false, {}, false, QVariant::fromValue(window));
}

} // namespace

void SetToolbarLooks(Coolbar& cbrWorkspace, Coolbar& cbrSidepane) {
    cbrWorkspace.setDarkStyle(true);
    cbrSidepane.setFlatBorder(true);
}

void LoadMainToolbar(Coolbar& cbrMain, bool ShowSplitBrowser, const QString& NetscapePath) {
    // Loaded first so the two items below exist; the browser button is enabled only when a browser
    // path is set.
    modMain::LoadToolbarResource(cbrMain, MainToolbarDefinition, false);
    setToggled(cbrMain, QStringLiteral("Split-Screen Browser"), ShowSplitBrowser);
    if (clsCoolbarItem* netscape = cbrMain.Item(QStringLiteral("View in Netscape")))
        netscape->Enabled = !NetscapePath.isEmpty();
    cbrMain.Refresh();
}

void LoadWebToolbar(Coolbar& cbrWeb, QWidget* cboURL, int WebResolution, bool WebHorizontalRuler,
                    bool WebVerticalRuler) {
    // The caption and the address box go in before the definition, so the web buttons follow them
    // in the row.
    cbrWeb.Add(CB_CAPTION, QStringLiteral("Address"), QStringLiteral(" Address: "));
    placeWindow(cbrWeb, QStringLiteral("URL"), cboURL);
    modMain::LoadToolbarResource(cbrWeb, WebToolbarDefinition, true);
    SetWebToolbarStates(cbrWeb, WebResolution, WebHorizontalRuler, WebVerticalRuler);
}

void SetWebToolbarStates(Coolbar& cbrWeb, int WebResolution, bool WebHorizontalRuler, bool WebVerticalRuler) {
    static const char* const resolutions[] = {"WebResFull", "WebRes640x480", "WebRes800x600",
                                              "WebRes1024x768"};
    // WebResolution 2 toggles only WebRes800x600 down; a value outside 0 to 3 leaves all four up.
    for (int i = 0; i < 4; ++i)
        setToggled(cbrWeb, QString::fromLatin1(resolutions[i]), WebResolution == i);
    setToggled(cbrWeb, QStringLiteral("WebHorizontalRuler"), WebHorizontalRuler);
    setToggled(cbrWeb, QStringLiteral("WebVerticalRuler"), WebVerticalRuler);
    cbrWeb.Refresh();
}

int SidePaneToolbarDefinition(int SidePaneView) {
    switch (SidePaneView) {
    case 2:
        return LocalFilesToolbarDefinition;
    case 3:
        return ProjectsToolbarDefinition;
    case 5:
        return TasksToolbarDefinition;
    case 7:
        return SnippetsToolbarDefinition;
    default:
        // 0 is the no-toolbar answer; none of the definition numbers is 0.
        return 0;
    }
}

bool LoadSidePaneToolbar(Coolbar& cbrSidepane, int SidePaneView) {
    const int definition = SidePaneToolbarDefinition(SidePaneView);
    if (definition == 0)
        return false;
    modMain::LoadToolbarResource(cbrSidepane, definition, false);
    cbrSidepane.Refresh();
    return true;
}

void LoadDesignFormatToolbar(Coolbar& cbrEditor, QWidget* cboBlockFormat, QWidget* cboFontName,
                             QWidget* cboFontSize) {
    // Cleared first so that a repeated load does not add the three boxes again.
    cbrEditor.Clear();
    placeWindow(cbrEditor, QStringLiteral("BlockFormat"), cboBlockFormat);
    // Spacer items keyed s1 and s2, each 2 wide, keep the three boxes apart.
    cbrEditor.Add(CB_SPACE, QStringLiteral("s1"), {}, {}, {}, false, false, {}, false, 2);
    placeWindow(cbrEditor, QStringLiteral("FontName"), cboFontName);
    cbrEditor.Add(CB_SPACE, QStringLiteral("s2"), {}, {}, {}, false, false, {}, false, 2);
    placeWindow(cbrEditor, QStringLiteral("FontSize"), cboFontSize);
    modMain::LoadToolbarResource(cbrEditor, DesignFormatToolbarDefinition, true);
    cbrEditor.Refresh();
}

void LoadDesignInsertToolbar(Coolbar& cbrDesign, bool ShowBorders, bool ShowDetails) {
    modMain::LoadToolbarResource(cbrDesign, DesignInsertToolbarDefinition, true);
    setToggled(cbrDesign, QStringLiteral("Show Borders"), ShowBorders);
    setToggled(cbrDesign, QStringLiteral("Show Details"), ShowDetails);
    cbrDesign.Refresh();
}

void LoadViewSwitcher(Coolbar& cbrWorkspace) {
    modMain::LoadToolbarResource(cbrWorkspace, ViewSwitcherDefinition, false);
    cbrWorkspace.Refresh();
}

} // namespace MainToolbars
