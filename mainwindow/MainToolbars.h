#pragma once

#include <QString>

class Coolbar;
class QWidget;

// The main window's fixed toolbars, filled from the program's built-in toolbar definitions, with the states
// that the window's settings give their buttons right after loading. Each function ends by laying the toolbar
// out and drawing it. A definition that is missing throws platform::VbError 326 before any of its buttons is
// added.
namespace MainToolbars {

// Built-in toolbar definitions of the main program (resource 7 is the new-document skeleton).
inline constexpr int MainToolbarDefinition = 1;
inline constexpr int WebToolbarDefinition = 2;
inline constexpr int LocalFilesToolbarDefinition = 3;
inline constexpr int TasksToolbarDefinition = 4;
inline constexpr int ProjectsToolbarDefinition = 5;
inline constexpr int SnippetsToolbarDefinition = 6;
inline constexpr int DesignFormatToolbarDefinition = 8;
inline constexpr int DesignInsertToolbarDefinition = 9;
inline constexpr int ViewSwitcherDefinition = 10;

// The look set on the controls themselves: the view switcher is dark, the side-pane toolbar flat.
void SetToolbarLooks(Coolbar& cbrWorkspace, Coolbar& cbrSidepane);

// cbrMain anew: "Split-Screen Browser" down while the split-screen browser is on, "View in Netscape" enabled
// only with a browser program set. Used at start-up and again after the settings dialog.
void LoadMainToolbar(Coolbar& cbrMain, bool ShowSplitBrowser, const QString& NetscapePath);

// cbrWeb: the address caption, the address box cboURL placed in the row, then the web buttons; the resolution
// buttons and the two ruler buttons then follow the window's settings.
void LoadWebToolbar(Coolbar& cbrWeb, QWidget* cboURL, int WebResolution, bool WebHorizontalRuler,
                    bool WebVerticalRuler);

// Presses the resolution button of WebResolution (0 full, 1 640x480, 2 800x600, 3 1024x768) and releases the
// other three; the ruler buttons follow their flags.
void SetWebToolbarStates(Coolbar& cbrWeb, int WebResolution, bool WebHorizontalRuler, bool WebVerticalRuler);

// The definition of a side-pane view's toolbar: Local Files (2), Projects (3), Tasks (5) and Code Snippets
// (7) have one; the other views none (0).
int SidePaneToolbarDefinition(int SidePaneView);

// cbrSidepane anew with the buttons of that view. A view without a toolbar leaves it as it is; false then.
bool LoadSidePaneToolbar(Coolbar& cbrSidepane, int SidePaneView);

// The Design view's formatting toolbar in cbrEditor: the block-format, font-name and font-size boxes placed
// in the row with two 2-pixel gaps, then the formatting buttons.
void LoadDesignFormatToolbar(Coolbar& cbrEditor, QWidget* cboBlockFormat, QWidget* cboFontName,
                             QWidget* cboFontSize);

// The Design view's insert buttons appended to cbrDesign (keys already there are not added twice), with
// "Show Borders" and "Show Details" down as the design editor shows them.
void LoadDesignInsertToolbar(Coolbar& cbrDesign, bool ShowBorders, bool ShowDetails);

// cbrWorkspace anew: the four view buttons, none down until a view is chosen.
void LoadViewSwitcher(Coolbar& cbrWorkspace);

} // namespace MainToolbars
