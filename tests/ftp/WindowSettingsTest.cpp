/*
 * Checks the plain helpers behind the FTP window's settings and keys. They cover how stored texts
 * become the auto-view flag and the transfer-mode button, and which settings an unload writes in
 * each window state. They also cover where a first window lands on a given screen, which local
 * folder a start opens, and which key and modifier pairs become toolbar commands. Each test runs a
 * table of cases through one function and puts the failing input in its message.
 */
#include "Dev/TQFtp/WindowSettings.h"

#include "Dev/TQFtp/KeyShortcuts.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace ftp;

// The flag is read as a number: leading blanks, a decimal part, trailing text and a "&H" prefix
// are all accepted, and only a value equal to one turns auto-view on, so "0.5" and "2" are off.
TEST(WindowSettings, FileAutoViewReadsTheNumberOne) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},  {" 1", true}, {"1.0", true},  {"1abc", true}, {"0", false},
        {"2", false}, {"", false},  {"yes", false}, {"0.5", false}, {"&H1", true},
    };
    for (const auto& [text, on] : cases)
        EXPECT_EQ(FileAutoViewOf(text), on) << '"' << text << '"';
}

// Unlike the auto-view flag, the mode is matched as exact text: only "0", "1" and "2" pick a
// button, so " 1" and "1.0" pick none.
TEST(WindowSettings, DefaultTransferModeIsComparedAsText) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Auto File Transfer Mode"},
        {"1", "ASCII File Transfer Mode"},
        {"2", "Binary File Transfer Mode"},
        {"3", ""},
        {" 1", ""},
        {"", ""},
        {"1.0", ""},
    };
    for (const auto& [text, button] : cases)
        EXPECT_EQ(TransferModeButtonOf(text), button) << '"' << text << '"';
}

// The lambda flattens the writes into "name=value" pairs in order, so one string comparison checks
// both which settings are written and their order.
TEST(WindowSettings, UnloadWritesFollowTheWindowsState) {
    const auto names = [](const WindowSnapshot& w) {
        QStringList written;
        for (const SettingWrite& write : UnloadWrites(w))
            written << write.name + "=" + write.value;
        return written.join(' ');
    };
    WindowSnapshot w;
    w.outerTwips = QRect(1500, 1200, 9000, 6500);
    w.logBarTop = 120;
    w.sideBarPercent = 35;
    w.localBarTop = 260;
    w.remoteBarTop = 300;
    w.fileAutoView = false;
    w.localFolder = "/home/anna/site/";
    EXPECT_EQ(names(w).toStdString(), "WindowState=0 Splitter1=120 Splitter2=35 Splitter3=260 Splitter4=300 "
                                      "Left=1500 Top=1200 Width=9000 Height=6500 FileAutoView=0 "
                                      "LocalFolder=/home/anna/site/");
    // Maximized, the window writes state 2 and its splitters but not its rectangle, so the
    // rectangle it had while normal stays stored.
    w.maximized = true;
    w.fileAutoView = true;
    EXPECT_EQ(names(w).toStdString(), "WindowState=2 Splitter1=120 Splitter2=35 Splitter3=260 Splitter4=300 "
                                      "FileAutoView=1 LocalFolder=/home/anna/site/");
    w.maximized = false;
    // Minimized, it writes nothing about its own layout; only the auto-view flag and the local
    // folder remain.
    w.minimized = true;
    EXPECT_EQ(names(w).toStdString(), "FileAutoView=1 LocalFolder=/home/anna/site/");
    for (const SettingWrite& write : UnloadWrites(w))
        EXPECT_EQ(write.section, kGeneralSection);
}

// The first window takes 80% of the available area in each direction, centred and never smaller
// than the designed size. For 1280x900 that gives 1024x720 at (128, 90). For 800x600, 80% would be
// 640x480, so the width rises to 667 and x = (800 - 667) / 2 = 66. For 640x400 the raised size is
// cut back to the whole screen at its origin.
TEST(WindowSettings, TheFirstStartIsCentredAndLargeEnoughOnAnyScreen) {
    const QSize designed(667, 467);
    const struct {
        QRect available;
        QRect rect;
    } cases[] = {
        {QRect(0, 0, 1280, 900), QRect(128, 90, 1024, 720)},
        {QRect(0, 30, 1920, 1050), QRect(192, 135, 1536, 840)}, // below a top panel
        {QRect(0, 0, 800, 600), QRect(66, 60, 667, 480)},       // never below the designed size
        {QRect(0, 0, 640, 400), QRect(0, 0, 640, 400)},         // nor above the screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstStartRect(c.available, designed), c.rect) << c.available.width();
}

// A stored folder that still exists is kept; an empty or vanished one falls back to the home
// folder passed in.
TEST(WindowSettings, TheLocalSideStartsWhereItWasLeftOrAtHome) {
    const QString site = testenv::makeTempDir("start-folder");
    const std::pair<QString, QString> cases[] = {
        {site, site},
        {"", "/home/anna"},
        {site + "/gone", "/home/anna"},
    };
    for (const auto& [stored, start] : cases)
        EXPECT_EQ(StartFolder(stored, "/home/anna"), start) << stored.toStdString();
}

// The shift argument is a bit mask, with 1 for Shift, 2 for Ctrl and 4 for Alt, as the case
// comments show. A command is returned only when the mask is exactly 0 for Delete and F5, or
// exactly 2 for the six letters; any other key or mask gives an empty name.
TEST(KeyShortcuts, OnlyTheEightKeysWithExactlyNoneOrCtrl) {
    struct Case {
        int keyCode;
        int shift;
        const char* command;
    };
    const Case cases[] = {
        {46, 0, "Delete"},  {116, 0, "Refresh"},    {67, 2, "Copy"},
        {69, 2, "Execute"}, {71, 2, "Get File(s)"}, {80, 2, "Put File(s)"},
        {86, 2, "Paste"},   {88, 2, "Cut"},         {67, 3, ""}, // Ctrl+Shift+C
        {46, 4, ""},                                             // Alt+Delete
        {116, 1, ""},                                            // Shift+F5
        {46, 2, ""},                                             // Ctrl+Delete
        {67, 0, ""},                                             // C alone
        {88, 6, ""},                                             // Ctrl+Alt+X
        {65, 2, ""},                                             // Ctrl+A
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortcutCommand(c.keyCode, c.shift), c.command) << c.keyCode << " with " << c.shift;
}
