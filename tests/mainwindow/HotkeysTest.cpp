/*
 * Checks the hot-key table end to end: how one HOTKEY line is split into its attributes, how a
 * loaded file answers caption and key lookups, how repeated keys are reported, how key codes and
 * masks are named, and how a pressed key runs its bound command. Most tests load a fixture file
 * through the helper below, with a scripted reporter that records each report's number and text.
 */
#include "mainwindow/Hotkeys.h"

#include "ScriptedReporter.h"
#include "TempFile.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes the text as Hotkeys.dat and loads it, so the caller's reporter holds whatever the load
// reported.
Hotkeys loaded(const QByteArray& text, ScriptedReporter& reporter) {
    Hotkeys keys;
    keys.LoadHotkeys(writeFixture("Hotkeys.dat", text), reporter.reporter());
    return keys;
}

// Covers a keyless (None) row, a Fixed row with an image, a blank line, a lower-case attribute
// name with a lower-case action, and a key with two modifiers.
const QByteArray kSorted = "<HOTKEY KEYCODE=\"(None)\" ACTION=\"About Tamvex\"/>\r\n"
                           "<HOTKEY KEYCODE=\"Ctrl+C\" ACTION=\"Copy\" TYPE=\"Fixed\" IMAGE=\"copy\"/>\r\n"
                           "\r\n"
                           "<HOTKEY keycode=\"Ctrl+F\" ACTION=\"find\"/>\r\n"
                           "<HOTKEY KEYCODE=\"F3\" ACTION=\"Find Next\"/>\r\n"
                           "<HOTKEY KEYCODE=\"Ctrl+Shift+F5\" ACTION=\"Refresh Syntax Highlighting\"/>\r\n";

} // namespace

TEST(Hotkeys, LinesAreReadByTheirAttributes) {
    struct Case {
        const char* line;
        const char* key;
        const char* action;
        bool fixed;
        const char* image;
    } cases[] = {
        {"<HOTKEY KEYCODE=\"F1\" ACTION=\"Help Topics\" TYPE=\"Fixed\" IMAGE=\"help\"/>", "F1", "Help Topics",
         true, "help"},
        {"<X image=x action=Save As keycode=\"Ctrl+S\">", "Ctrl+S", "Save", false, "x"},
        {"<X KEYCODE=\"F2\" ACTION=\" Save As \" TYPE=\"fixed\"/>", "F2", "Save As", false, ""},
        {"<X KEYCODE=\"F2\" TYPE=\" Fixed\"/>", "F2", "", false, ""},
        {"<X KEYCODE = \"F2\" ACTION=\"Open\"/>", "", "Open", false, ""},
        {"<X ACTION=\"Open", "", "Open", false, ""},
        {"<HOTKEY>", "", "", false, ""},
    };
    // Each row pins one rule: attribute names match in any case and order, an unquoted value stops
    // at a space (Save As gives Save), quoted values are trimmed, only TYPE exactly Fixed sets
    // Fixed, spaces around the equals sign lose the attribute, and an unclosed quote runs to the
    // line's end.
    for (const Case& c : cases) {
        const clsHotkey record = Hotkeys::ParseLine(QString::fromLatin1(c.line));
        EXPECT_EQ(record.KeyCode, c.key) << c.line;
        EXPECT_EQ(record.action, c.action) << c.line;
        EXPECT_EQ(record.Fixed, c.fixed) << c.line;
        EXPECT_EQ(record.Image, c.image) << c.line;
    }
}

TEST(Hotkeys, CaptionsShowTheKeyOfTheirCommand) {
    ScriptedReporter reporter;
    const Hotkeys keys = loaded(kSorted, reporter);
    EXPECT_TRUE(reporter.numbers.empty());
    // The ampersand, the trailing dots and the case are ignored, so &Find... finds the row whose
    // action is find; true asks for the key text alone.
    EXPECT_EQ(keys.CaptionWithHotkey("&Find...", false), "&Find...\tCtrl+F");
    EXPECT_EQ(keys.CaptionWithHotkey("Find &Next", true), "F3");
    // A keyless row still adds the tab with nothing after it, while a caption without a row comes
    // back unchanged.
    EXPECT_EQ(keys.CaptionWithHotkey("&About Tamvex", false), "&About Tamvex\t");
    EXPECT_EQ(keys.CaptionWithHotkey("&About Tamvex", true), "");
    EXPECT_EQ(keys.CaptionWithHotkey("&Replace...", false), "&Replace...");
    EXPECT_EQ(keys.CaptionWithHotkey("&Replace...", true), "");
    EXPECT_EQ(Hotkeys().CaptionWithHotkey("&Copy", false), "&Copy");
}

TEST(Hotkeys, CaptionLookupDoesNotDependOnTheFileOrder) {
    ScriptedReporter reporter;
    const Hotkeys keys =
        loaded("<H KEYCODE=\"F3\" ACTION=\"Zoom\"/>\r\n<H KEYCODE=\"F4\" ACTION=\"Apple\"/>\r\n"
               "<H KEYCODE=\"F5\" ACTION=\"Mango\"/>\r\n",
               reporter);
    EXPECT_EQ(keys.CaptionWithHotkey("Apple", true), "F4");
    EXPECT_EQ(keys.CaptionWithHotkey("Zoom", true), "F3");
    // The lookups find F4 and F3 although the rows are out of action order, while the table itself
    // keeps file order with Zoom, the first line, at At(1).
    EXPECT_EQ(keys.Table().At(1)->action, "Zoom");
}

TEST(Hotkeys, RepeatedKeysAreReportedOnceAndOnlyExactNoneIsKeyless) {
    ScriptedReporter reporter;
    reporter.answers = {mainwindow::StepLeave};
    const Hotkeys keys =
        loaded("<H KEYCODE=\"(None)\" ACTION=\"A\"/>\r\n<H KEYCODE=\"(None)\" ACTION=\"B\"/>\r\n"
               "<H KEYCODE=\"(none)\" ACTION=\"C\"/>\r\n<H KEYCODE=\"(NONE)\" ACTION=\"D\"/>\r\n"
               "<H KEYCODE=\"ctrl+a\" ACTION=\"E\"/>\r\n<H KEYCODE=\"Ctrl+A\" ACTION=\"F\"/>\r\n"
               "<H KEYCODE=\"F9\" ACTION=\"G\"/>\r\n",
               reporter);
    EXPECT_EQ(reporter.numbers, std::vector<int>({457}));
    EXPECT_TRUE(reporter.descriptions[0].contains("Hotkeys.dat"));
    EXPECT_TRUE(reporter.descriptions[0].contains("line 4 (\"(NONE)\"), line 6 (\"Ctrl+A\")"))
        << reporter.descriptions[0].toStdString();
    EXPECT_EQ(keys.Table().Count(), 5);
    EXPECT_EQ(keys.Binding("CTRL+A")->action, "E");
    EXPECT_EQ(keys.Binding("F9")->action, "G");
}

TEST(Hotkeys, MissingFileLeavesTheTableEmpty) {
    ScriptedReporter reporter;
    Hotkeys keys;
    keys.LoadHotkeys(testenv::makeTempDir("none") + "/Hotkeys.dat", reporter.reporter());
    EXPECT_EQ(reporter.numbers, std::vector<int>({53}));
    EXPECT_EQ(keys.Table().Count(), 0);
}

TEST(Hotkeys, KeyTextsNameTheModifiersInOrder) {
    // Modifiers are written as Ctrl, Alt, Shift whatever their bits: mask 3 adds Ctrl and Shift to
    // F5, and mask 7 adds all three.
    EXPECT_EQ(Hotkeys::KeyText(116, 3), "Ctrl+Shift+F5");
    EXPECT_EQ(Hotkeys::KeyText(65, 7), "Ctrl+Alt+Shift+A");
    EXPECT_EQ(Hotkeys::KeyText(9, 0), "Tab");
    EXPECT_EQ(Hotkeys::KeyText(97, 2), "Ctrl+Num 1");
}

TEST(Hotkeys, BoundKeysRunTheirCommandAndAreUsedUp) {
    ScriptedReporter reporter;
    const Hotkeys keys = loaded(kSorted, reporter);
    QStringList ran;
    const auto dispatch = [&](const QString& command) {
        ran << command;
        return command == "Copy";
    };
    int key = 116; // F5 with Ctrl and Shift
    // A bound key whose command answers false is set to 0, a true answer leaves the key as it was,
    // and an unbound key calls no command and keeps its code.
    keys.DispatchHotkey(key, 3, dispatch);
    EXPECT_EQ(key, 0);
    key = 'F';
    keys.DispatchHotkey(key, 2, dispatch);
    EXPECT_EQ(key, 0);
    key = 'C'; // the dispatcher answers true: the key goes on
    keys.DispatchHotkey(key, 2, dispatch);
    EXPECT_EQ(key, 'C');
    key = 17; // Ctrl alone
    keys.DispatchHotkey(key, 2, dispatch);
    EXPECT_EQ(key, 17);
    EXPECT_EQ(ran, QStringList({"Refresh Syntax Highlighting", "find", "Copy"}));
    key = 'F';
    // The thrown error does not escape DispatchHotkey, and the key is still used up.
    keys.DispatchHotkey(key, 2, [](const QString&) -> bool { throw platform::VbError(5); });
    EXPECT_EQ(key, 0);
}

// Read with no one to ask (as the start-up's thread reads it), a file counts only when it read without a
// fault; the table the window takes over from that read answers as one read with a reporter.
TEST(Hotkeys, AQuietReadHoldsOnlyForAFileWithoutFaults) {
    const QString path = writeFixture("Hotkeys.dat", kSorted);
    auto quiet = std::make_unique<Hotkeys>();
    ASSERT_TRUE(quiet->LoadHotkeysQuietly(path));
    Hotkeys taken;
    // Moves the table out and destroys its source, so the lookups below must work from the moved
    // table alone.
    taken = std::move(*quiet);
    quiet.reset();
    EXPECT_EQ(taken.CaptionWithHotkey("&Find...", false), "&Find...\tCtrl+F");
    EXPECT_EQ(taken.CaptionWithHotkey("&About Tamvex", false), "&About Tamvex\t");
    ASSERT_NE(taken.Binding("Ctrl+C"), nullptr);
    EXPECT_EQ(taken.Binding("Ctrl+C")->action, "Copy");

    // A repeated key and a missing file are both faults, and with no one to tell of them the quiet
    // read fails.
    EXPECT_FALSE(Hotkeys().LoadHotkeysQuietly(
        writeFixture("Repeated.dat", kSorted + "<HOTKEY KEYCODE=\"Ctrl+F\" ACTION=\"Replace\"/>\r\n")))
        << "a repeated key is for the user to hear of";
    EXPECT_FALSE(Hotkeys().LoadHotkeysQuietly(path + ".missing"));
}
