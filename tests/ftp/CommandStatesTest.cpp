/*
 * Checks how the state of the FTP window turns into button and menu states. CommandStatesOf maps a
 * WindowState alone to the enabled toolbar buttons and the list and detail toggles. MenuStatesOf
 * takes the state together with a ToolbarReading, so several menu items follow the buttons'
 * readings rather than the state. Each case starts from the same local-subfolder baseline and
 * changes a few fields.
 */
#include "Dev/TQFtp/CommandStates.h"

#include <gtest/gtest.h>

using namespace ftp;

namespace {

// All twelve button names; enabledButtons checks that each is in the result map.
const QStringList kButtons = {"Put File(s)",
                              "Get File(s)",
                              "Remove Directory",
                              "Cut",
                              "Copy",
                              "Paste",
                              "Delete",
                              "View",
                              "Execute",
                              "Refresh",
                              "Move Up One Directory Level",
                              "Make Directory"};

// The enabled buttons, in the order of kButtons.
QStringList enabledButtons(const WindowState& state) {
    const ButtonStates states = CommandStatesOf(state);
    QStringList on;
    for (const QString& key : kButtons) {
        // A name absent from the map fails the test rather than counting as off.
        EXPECT_TRUE(states.enabled.contains(key)) << key.toStdString();
        if (states.enabled.value(key))
            on << key;
    }
    return on;
}

// A folder below the drive root, so Move Up is on. Every other field keeps WindowState's defaults,
// which the cases show to mean the local side active with nothing selected, connected or on the
// clipboard.
WindowState localInSubfolder() {
    WindowState s;
    s.localFolder = "/srv/web/";
    s.driveRoot = "/";
    return s;
}

} // namespace

TEST(CommandStates, ButtonsFollowTheActiveSideSelectionsAndConnection) {
    struct Case {
        const char* name;
        std::function<void(WindowState&)> set;
        QStringList enabled;
    };
    // Paste needs clipboard text beyond its one-character marker: "2" alone leaves it off, while
    // "1/srv/web/a.html" turns it on.
    const Case cases[] = {
        {"local, nothing selected",
         [](WindowState&) {},
         {"Refresh", "Move Up One Directory Level", "Make Directory"}},
        {"local file selected, not connected",
         [](WindowState& s) { s.localFileSelected = true; },
         {"Cut", "Copy", "Delete", "View", "Execute", "Refresh", "Move Up One Directory Level",
          "Make Directory"}},
        {"local file selected, connected",
         [](WindowState& s) {
             s.localFileSelected = true;
             s.connected = true;
         },
         {"Put File(s)", "Cut", "Copy", "Delete", "View", "Execute", "Refresh", "Move Up One Directory Level",
          "Make Directory"}},
        {"remote side active, not connected, path box empty",
         [](WindowState& s) {
             // With the remote side active and no connection every button is off, whatever is
             // selected or on the clipboard.
             s.localSideActive = false;
             s.localFileSelected = true;
             s.remoteFileSelected = true;
             s.clipboard = "2/srv/a.html";
         },
         {}},
        {"remote side, connected, a file selected, in a folder",
         [](WindowState& s) {
             s.localSideActive = false;
             s.connected = true;
             s.remoteFileSelected = true;
             s.remotePath = "/www";
         },
         {"Get File(s)", "Delete", "View", "Execute", "Refresh", "Move Up One Directory Level",
          "Make Directory"}},
        {"remote side at the server's root",
         [](WindowState& s) {
             s.localSideActive = false;
             s.connected = true;
             // At the server root "/" Move Up is off, and with nothing selected no file button is
             // on.
             s.remotePath = "/";
         },
         {"Refresh", "Make Directory"}},
        {"local at the volume root",
         [](WindowState& s) { s.localFolder = "/"; },
         {"Refresh", "Make Directory"}},
        {"the folder path differs from the root only in case",
         [](WindowState& s) {
             // The folder and root differ only in case and still count as different, so Move Up
             // stays on.
             s.localFolder = "/Media/usb/";
             s.driveRoot = "/media/usb/";
         },
         {"Refresh", "Move Up One Directory Level", "Make Directory"}},
        {"a clipboard holding only its marker",
         [](WindowState& s) { s.clipboard = "2"; },
         {"Refresh", "Move Up One Directory Level", "Make Directory"}},
        {"a clipboard with a path",
         [](WindowState& s) { s.clipboard = "1/srv/web/a.html"; },
         {"Paste", "Refresh", "Move Up One Directory Level", "Make Directory"}},
        {"a local folder selected",
         [](WindowState& s) {
             s.localFolderRowSelected = true;
             s.localFolderSelected = "images";
         },
         {"Remove Directory", "Refresh", "Move Up One Directory Level", "Make Directory"}},
        {"the \"..\" row selected",
         [](WindowState& s) {
             s.localFolderRowSelected = true;
             // The .. row counts as no folder for Remove Directory.
             s.localFolderSelected = "..";
         },
         {"Refresh", "Move Up One Directory Level", "Make Directory"}},
        {"a remote folder selected while the local side is active",
         [](WindowState& s) {
             // A remote folder selection has no effect while the local side is active.
             s.remoteFolderRowSelected = true;
             s.remoteFolderSelected = "cgi-bin";
         },
         {"Refresh", "Move Up One Directory Level", "Make Directory"}},
    };
    for (const Case& c : cases) {
        // Each case starts from the baseline, so only its own fields differ.
        WindowState s = localInSubfolder();
        c.set(s);
        EXPECT_EQ(enabledButtons(s), c.enabled) << c.name;
    }
}

TEST(CommandStates, ViewButtonsFollowTheActiveSidesFileList) {
    WindowState s = localInSubfolder();
    // The toggles read the active side's view flag; the remote side's flag stays at its default,
    // which shows details.
    s.localListView = true;
    EXPECT_TRUE(CommandStatesOf(s).listViewToggled);
    EXPECT_FALSE(CommandStatesOf(s).detailViewToggled);
    s.localSideActive = false;
    EXPECT_FALSE(CommandStatesOf(s).listViewToggled) << "the remote list still shows its details";
    EXPECT_TRUE(CommandStatesOf(s).detailViewToggled);
}

TEST(CommandStates, MenusFollowTheToolbarAndTheirOwnRules) {
    WindowState s = localInSubfolder();
    s.connected = true;
    ToolbarReading toolbar;
    toolbar.enabled = {{"View", true}, {"Execute", false}, {"Cut", true}, {"Make Directory", false}};
    toolbar.toggled = {{"ASCII File Transfer Mode", true}};
    toolbar.fileAutoView = true;
    // operator[] on a QHash inserts a default-constructed MenuItemState for a missing name, so a
    // name missing from the result reads as that default instead of failing.
    QHash<QString, MenuItemState> items = MenuStatesOf(s, toolbar);
    EXPECT_FALSE(items["Connect"].enabled);
    EXPECT_TRUE(items["Disconnect"].enabled);
    EXPECT_TRUE(items["Cut"].enabled);
    EXPECT_FALSE(items["Make Directory"].enabled);
    EXPECT_TRUE(items["View in File Viewer"].enabled);
    EXPECT_TRUE(items["View Externally"].enabled);
    EXPECT_FALSE(items["Execute"].enabled);
    EXPECT_FALSE(items["Rename"].enabled) << "Rename follows the Execute button";
    EXPECT_TRUE(items["File AutoView"].checked);
    EXPECT_TRUE(items["ASCII File Transfer Mode"].checked);
    // Auto File Transfer Mode is absent from toggled, so it reads unchecked.
    EXPECT_FALSE(items["Auto File Transfer Mode"].checked);
    EXPECT_FALSE(items["Change Directory"].enabled) << "the local side is active, connected or not";
    // Detail View is checked because localListView keeps its default here.
    EXPECT_TRUE(items["Detail View"].checked);
    EXPECT_FALSE(items["List View"].checked);

    // With the remote side active and connected, Change Directory turns on and View in File Viewer
    // goes off.
    s.localSideActive = false;
    items = MenuStatesOf(s, toolbar);
    EXPECT_TRUE(items["Change Directory"].enabled);
    EXPECT_FALSE(items["View in File Viewer"].enabled) << "the viewer shows local files only";
    s.connected = false;
    items = MenuStatesOf(s, toolbar);
    EXPECT_TRUE(items["Connect"].enabled);
    EXPECT_FALSE(items["Disconnect"].enabled);
    EXPECT_FALSE(items["Change Directory"].enabled);
}
