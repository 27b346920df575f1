#pragma once

#include <array>
#include <string_view>

namespace tq {

// What a plug-in asks of the host before its window may open, beyond an
// interface version and, where it works on a page, an open document.
enum class StartHook {
    None,
    ProjectSelected // a project selected in the projects tree
};

// The constants that set one plug-in library apart from the others. The
// framework derives the rest: Name (the caption without "..." and "&"),
// Version ("1.00." and the four-digit revision), the refusal texts.
struct PluginInfo {
    std::string_view Component;   // library file name without ".so"
    std::string_view MenuCaption; // Tools-menu caption, ending in "..."
    std::string_view Category;    // Tools-menu group; "Hidden" has no entry
    bool IsNewDocumentWizardElement = false;
    bool NeedsDocument = false;
    StartHook Hook = StartHook::None;
    // Whether the window's Cancel and close box report the run as cancelled
    // (StartPlugin false); every other wizard answers true after Cancel.
    bool CancelIsReported = false;
    int Revision = 0;
    std::string_view FileDescription;
    std::string_view Title; // the title bar of every message box
    std::string_view SidePicture;
    // Taken instead of SidePicture when the images folder has a file of
    // this name; empty for none.
    std::string_view PreferredSidePicture;
};

constexpr std::string_view kGenericSidePicture = "genericwiz.jpg";

// The seventeen plug-in libraries of the suite.
inline constexpr std::array<PluginInfo, 17> kPluginTable{{
    {"TQPublishWizard", "Publish Wizard...", "Hidden", false, false, StartHook::ProjectSelected, false, 104,
     "Publishes project files to a remote web site.", "Tamvex Publish Wizard", "servers.jpg", ""},
    {"TQScriptWizard", "Script Wizard...", "Wizard", false, true, StartHook::None, false, 35,
     "Automatically inserts Javascript code into your document to perform different functions.",
     "Tamvex Script Wizard", kGenericSidePicture, ""},
    {"TQTableWizard", "Table Wizard...", "Wizard", false, true, StartHook::None, false, 103,
     "Creates tables.", "Tamvex Table Wizard", kGenericSidePicture, ""},
    {"TQButtonWizard", "Button Wizard...", "Extra Wizard", false, false, StartHook::None, false, 95,
     "Creates customized  buttons and bullets for use in Tamvex web pages.", "Tamvex Button Wizard",
     kGenericSidePicture, "buttonwiz.jpg"},
    {"TQFormWizard", "Form Wizard...", "Wizard", false, true, StartHook::None, false, 32, "Creates forms.",
     "Tamvex Form Wizard", kGenericSidePicture, ""},
    {"TQProjectWizard", "Project Wizard...", "Hidden", false, false, StartHook::None, true, 58,
     "Creates and defines a new project.", "Tamvex Project Wizard", "projectwiz.jpg", ""},
    {"TQQuickStartWizard", "Quick Start Wizard...", "Hidden", true, false, StartHook::None, false, 18,
     "Creates a new HTML document from the page options, document type, and meta information specified.",
     "Tamvex Quick Start Wizard", kGenericSidePicture, ""},
    {"TQFrameWizard", "Frame Wizard...", "Wizard", true, false, StartHook::None, false, 58, "Creates frames.",
     "Tamvex Frame Wizard", kGenericSidePicture, ""},
    {"TQPhotoAlbumWizard", "Photo Album Wizard...", "Wizard", true, false, StartHook::None, false, 60,
     "Creates a photo album page from a directory of images.", "Tamvex Photo Album Wizard",
     kGenericSidePicture, ""},
    {"TQGradientTextColorWizard", "Gradient Text Color Wizard...", "Wizard", false, true, StartHook::None,
     false, 21, "Creates a gradient color fade over text by using FONT tags.",
     "Tamvex Gradient Text Color Wizar", kGenericSidePicture, ""},
    {"TQChannelWizard", "Channel Wizard...", "Internet Wizard", true, false, StartHook::None, false, 19,
     "Creates Internet Explorer and Netscape NetCaster channels.", "Tamvex Channel Wizard",
     kGenericSidePicture, ""},
    {"TQSynchronizationWizard", "Synchronization Wizard...", "Hidden", false, false,
     StartHook::ProjectSelected, false, 47, "Aids in the addition to and removal of files from a project.",
     "Tamvex Synchronization Wizard", "synchrowiz.jpg", ""},
    {"TQInternetRatingsWizard", "Internet Ratings Wizard...", "Internet Wizard", false, true, StartHook::None,
     false, 14, "Generates Internet ratings META tags based on the PICS standard.",
     "Tamvex Internet Ratings Wizard", kGenericSidePicture, ""},
    {"TQMetaTagWizard", "Meta Tag Wizard...", "Wizard", false, true, StartHook::None, false, 26,
     "Creates various Meta tags.", "Tamvex Meta Tag Wizard", kGenericSidePicture, ""},
    {"TQCalendarWizard", "Calendar Wizard...", "Wizard", false, true, StartHook::None, false, 25,
     "Creates web page calendars.", "Tamvex Calendar Wizard", kGenericSidePicture, ""},
    {"TQGlossaryOfTermsWizard", "Glossary of Terms Wizard...", "Hidden", true, false, StartHook::None, false,
     21, "Creates a Glossary of Terms page.", "Tamvex Glossary of Terms Wizard", kGenericSidePicture, ""},
    {"TQListWizard", "List Wizard...", "Wizard", false, true, StartHook::None, false, 22,
     "Creates ordered, unordered, and definition lists based on input data.", "Tamvex List Wizard",
     kGenericSidePicture, ""},
}};

// The row of a component, or nullptr for a library the table does not hold.
constexpr const PluginInfo* FindPluginInfo(std::string_view component) {
    for (const PluginInfo& info : kPluginTable)
        if (info.Component == component)
            return &info;
    return nullptr;
}

} // namespace tq
