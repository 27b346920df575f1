/*
 * Tests reading and writing the hot-key files and the frmCustomize dialog that rebinds keys. The
 * file helpers are called directly to check the writer's attribute and command order, which
 * keystroke and default lines the readers keep, and the filter for keys that switch consoles. The
 * dialog tests go through Fixture, which writes a hot-key table, a keystroke list and a defaults
 * file, loads the table into Hotkeys and opens the dialog on all three. Choosing a key then asks
 * questions through platform::ScriptedUi, and the queued answers decide whether a key moves. Ok,
 * reject and a write made to fail show when the table file changes.
 */
#include "core/ProgramPath.h"
#include "mainwindow/Hotkeys.h"
#include "options/HotkeyFiles.h"
#include "options/frmCustomize.h"
#include "platform/UiSeam.h"
#include "tests/mainwindow/ScriptedReporter.h"
#include "tests/support/TestEnvironment.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Writes the bytes under name in a directory from testenv and returns the path; a failed open is
// recorded as a test failure, but the path is still returned.
QString write(const QString& name, const QByteArray& bytes) {
    const QString path = testenv::makeTempDir("customize") + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// Returns the whole file, or an empty array with a recorded failure if the file cannot be opened.
QByteArray read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Keystroke list offered in the dialog's key box, in CRLF lines; the reader drops the spaces-only
// line, and the Alt keys feed the menu test below.
const QByteArray kKeys = "(None)\r\nCtrl+A\r\nCtrl+B\r\nCtrl+C\r\nCtrl+D\r\n   \r\nF5\r\n"
                         "Alt+F\r\nAlt+G\r\nAlt+W\r\nAlt+Shift+F\r\nCtrl+Alt+F\r\nAlt+F1\r\n";

// A small hot-key table: Copy is fixed and listed first.
struct Fixture {
    // By default Copy is fixed on Ctrl+C, bold is on Ctrl+B with an image, Delete is on Ctrl+D and
    // Find has no key; a test can pass other text to change the table.
    Fixture(const QByteArray& dat = "<HOTKEY KEYCODE=\"Ctrl+C\" ACTION=\"Copy\" TYPE=\"Fixed\"/>\r\n"
                                    "<HOTKEY KEYCODE=\"Ctrl+B\" ACTION=\"bold\" IMAGE=\"bold\"/>\r\n"
                                    "<HOTKEY KEYCODE=\"Ctrl+D\" ACTION=\"Delete\"/>\r\n"
                                    "<HOTKEY KEYCODE=\"(None)\" ACTION=\"Find\"/>\r\n") {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        hotkeysFile = write("Hotkeys.dat", dat);
        keysFile = write("keystrok.dat", kKeys);
        // Defaults hold F5 for Refresh, an empty line the reader skips, and Lonely with no key, so
        // a reset leaves two rows.
        defaultsFile = write("Hotkeys.def", "<HOTKEY KEYCODE=\"F5\" ACTION=\"Refresh\"/>\r\n\r\n"
                                            "<HOTKEY ACTION=\"Lonely\"/>\r\n");
        ScriptedReporter reporter;
        // Problems found while loading go to the reporter and are not checked here.
        hotkeys.LoadHotkeys(hotkeysFile, reporter.reporter());
        dialog = std::make_unique<frmCustomize>(hotkeys, hotkeysFile, nullptr, keysFile, defaultsFile);
    }
    // Returns the row whose command column equals command, or -1; keyOf and choose expect the
    // command to be listed.
    int rowOf(const QString& command) const {
        for (int row = 0; row < dialog->lvwHotkeys()->topLevelItemCount(); ++row)
            if (dialog->lvwHotkeys()->topLevelItem(row)->text(0) == command)
                return row;
        return -1;
    }
    QString keyOf(const QString& command) const {
        return dialog->lvwHotkeys()->topLevelItem(rowOf(command))->text(1);
    }
    // Selecting the row and then setting the key box's text is what makes the dialog apply or
    // question the key, as the messages in the tests show.
    void choose(const QString& command, const QString& key) {
        dialog->SelectRow(rowOf(command));
        dialog->cboHotkeys()->setCurrentText(key);
    }

    QString hotkeysFile, keysFile, defaultsFile;
    // Declared before dialog so that, with members destroyed in reverse order, the dialog is
    // destroyed before the table it was built on.
    Hotkeys hotkeys;
    std::unique_ptr<frmCustomize> dialog;
};

} // namespace

// The output is sorted by command ignoring case (about, bold, Copy, Refresh), whatever the input
// order; attributes follow as KEYCODE, ACTION, then TYPE="Fixed" only for a fixed key and IMAGE
// only when not empty.
TEST(HotkeyFiles, TheWriterPutsAttributesInOrderAndCommandsAscending) {
    clsHotkey plain{"Ctrl+B", "bold", "", false};
    clsHotkey both{"Ctrl+C", "Copy", "copy", true};
    clsHotkey none{"(None)", "about", "", false};
    clsHotkey imageOnly{"F5", "Refresh", "refreshinternal", false};
    const QString path = testenv::makeTempDir("golden") + "/Hotkeys.dat";
    options::WriteHotkeysFile(path, {both, imageOnly, plain, none});
    EXPECT_EQ(read(path), "<HOTKEY KEYCODE=\"(None)\" ACTION=\"about\"/>\r\n"
                          "<HOTKEY KEYCODE=\"Ctrl+B\" ACTION=\"bold\"/>\r\n"
                          "<HOTKEY KEYCODE=\"Ctrl+C\" ACTION=\"Copy\" TYPE=\"Fixed\" IMAGE=\"copy\"/>\r\n"
                          "<HOTKEY KEYCODE=\"F5\" ACTION=\"Refresh\" IMAGE=\"refreshinternal\"/>\r\n");
    // What was written reads back as the same table.
    ScriptedReporter reporter;
    Hotkeys loaded;
    // Reading the written file back keeps Copy fixed and F5 on Refresh, so the writer's output
    // loads as a table.
    loaded.LoadHotkeys(path, reporter.reporter());
    ASSERT_NE(loaded.Binding("Ctrl+C"), nullptr);
    EXPECT_TRUE(loaded.Binding("Ctrl+C")->Fixed);
    EXPECT_EQ(loaded.CaptionWithHotkey("&Refresh", true), "F5");
}

TEST(HotkeyFiles, KeysSkipBlankLinesAndKeepTheirBlanksAndDefaultsKeepEveryLine) {
    // Empty and spaces-only lines are dropped, but a kept line keeps its surrounding spaces, as "
    // Ctrl+A " shows.
    const QString keys = write("keys.dat", "(None)\r\n\r\n  \r\n Ctrl+A \r\nF5\r\n");
    EXPECT_EQ(options::ReadKeystrokes(keys), QStringList({"(None)", " Ctrl+A ", "F5"}));
    // The defaults reader keeps an entry without KEYCODE with an empty key, reads lower-case
    // attribute names under another tag name, trims the key to F2, and does not treat lower-case
    // "fixed" as fixed.
    const QString defaults = write("defaults.def", "<HOTKEY ACTION=\"Lonely\"/>\r\n\r\n"
                                                   "<x keycode=\" F2 \" action=\"Two\" type=\"fixed\"/>\r\n");
    const std::vector<clsHotkey> entries = options::ReadHotkeyDefaults(defaults);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].action, "Lonely");
    EXPECT_EQ(entries[0].KeyCode, "");
    EXPECT_EQ(entries[1].KeyCode, "F2");
    EXPECT_FALSE(entries[1].Fixed) << "only \"Fixed\" as written fixes a key";
}

// Ctrl+Alt with F1 to F12 switches to a text console: no program ever gets
// it, so none is offered, not even from a list copied before it was left out.
TEST(HotkeyFiles, KeysThatSwitchConsolesAreNeverOffered) {
    // Only Ctrl+Alt with a bare F-key is dropped, even when padded with spaces; adding Shift,
    // leaving out Alt or Ctrl, or using a letter or Delete keeps the key.
    const QString keys = write("keys.dat", "Ctrl+Alt+F1\r\nCtrl+Alt+Shift+F1\r\nCtrl+F1\r\n Ctrl+Alt+F12 \r\n"
                                           "Ctrl+Alt+F\r\nAlt+F12\r\nCtrl+Alt+Delete\r\n");
    EXPECT_EQ(options::ReadKeystrokes(keys),
              QStringList({"Ctrl+Alt+Shift+F1", "Ctrl+F1", "Ctrl+Alt+F", "Alt+F12", "Ctrl+Alt+Delete"}));
    // Every line of the shipped list must pass the same filter, and the list must still contain a
    // Shift variant of the console keys.
    const QString shipped =
        QString::fromLatin1(testenv::readFile(testenv::shippedDataDir() + "/data/keystrok.dat"));
    const QStringList lines = shipped.split("\r\n");
    EXPECT_TRUE(lines.contains("Ctrl+Alt+Shift+F5"));
    for (const QString& line : lines)
        EXPECT_TRUE(options::KeyReachesPrograms(line)) << line.toStdString();
}

TEST(Customize, ChoosingAKeyAsksOnlyWhereAnotherCommandHoldsIt) {
    platform::ScriptedUi ui;
    Fixture f;
    // Choosing no key, a free key or the row's own key asks nothing.
    f.choose("Find", "(None)");
    f.choose("Find", "Ctrl+A"); // free
    EXPECT_EQ(f.keyOf("Find"), "Ctrl+A");
    f.choose("Find", "Ctrl+A"); // its own
    EXPECT_TRUE(ui.messages().empty());

    // Answers are queued before the choice that asks.
    ui.answer(platform::vbNo);
    f.choose("Find", "Ctrl+B");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "This Hotkey is already in use by \"bold.\"  Would you like to set the Hotkey "
              "to this function instead?");
    // Yes/No with No as the default button.
    EXPECT_EQ(ui.messages()[0].style,
              platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
    EXPECT_EQ(f.keyOf("Find"), "Ctrl+A");
    EXPECT_EQ(f.keyOf("bold"), "Ctrl+B");
    // After No the key box returns to Find's kept key, not the refused choice.
    EXPECT_EQ(f.dialog->cboHotkeys()->currentText(), "Ctrl+A") << "the list shows the kept key";

    ui.answer(platform::vbYes);
    f.choose("Find", "Ctrl+B");
    EXPECT_EQ(f.keyOf("Find"), "Ctrl+B");
    // Yes moves the key and leaves bold with (None).
    EXPECT_EQ(f.keyOf("bold"), "(None)");
}

// Alt and a menu title's underlined letter open that menu; given to a
// command, the menu no longer opens from the keyboard, so the dialog asks
// first, as for a key another command holds.
TEST(Customize, AKeyThatOpensAMenuIsAskedAboutFirst) {
    // Alt+F and Alt+G open File and Tags. Alt+W opens no menu in this window, and an extra
    // modifier or an F-key gives no menu key, so those keys are set without a question.
    const std::pair<const char*, const char*> cases[] = {{"Alt+F", "File"},       {"Alt+G", "Tags"},
                                                         {"Alt+W", nullptr},      {"Alt+Shift+F", nullptr},
                                                         {"Ctrl+Alt+F", nullptr}, {"Alt+F1", nullptr}};
    for (const auto& [key, menu] : cases) {
        SCOPED_TRACE(key);
        platform::ScriptedUi ui;
        Fixture f;
        ui.answer(platform::vbNo);
        f.choose("Find", key);
        if (!menu) {
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_EQ(f.keyOf("Find"), key);
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages()[0].prompt.contains(QString("\"%1\" menu").arg(menu)))
            << ui.messages()[0].prompt.toStdString();
        EXPECT_EQ(ui.messages()[0].style,
                  platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2);
        // Find had no key before, so No leaves it on (None).
        EXPECT_EQ(f.keyOf("Find"), "(None)") << "No keeps the menu's key";
        ui.answer(platform::vbYes);
        f.choose("Find", key);
        EXPECT_EQ(f.keyOf("Find"), key);
    }
}

TEST(Customize, AFixedKeyIsRefusedBeforeAnythingIsAskedOrChanged) {
    platform::ScriptedUi ui;
    // Two commands hold Ctrl+C (the file is unchecked); the fixed one is last.
    Fixture f("<HOTKEY KEYCODE=\"Ctrl+D\" ACTION=\"Delete\"/>\r\n"
              "<HOTKEY KEYCODE=\"Ctrl+C\" ACTION=\"Another\"/>\r\n"
              "<HOTKEY KEYCODE=\"Ctrl+C\" ACTION=\"Copy\" TYPE=\"Fixed\"/>\r\n");
    // The same table for ChooseKey directly: row 0 (Delete) asks for Ctrl+C, which Another holds
    // and then the fixed Copy holds.
    std::vector<clsHotkey> entries = {
        {"Ctrl+D", "Delete", "", false}, {"Ctrl+C", "Another", "", false}, {"Ctrl+C", "Copy", "", true}};
    // The row's key before the choice; it stays unchanged on refusal.
    QString remembered = "Ctrl+D";
    QStringList told;
    options::KeyChoiceQuestions questions;
    questions.warnFixed = [&](const QString& command) { told << "fixed " + command; };
    questions.askMove = [&](const QString& command) {
        told << "ask " + command;
        return true;
    };
    // Refused, with only warnFixed called: the fixed holder is found even though a movable one
    // comes first, so askMove is never reached and no entry changes.
    EXPECT_EQ(options::ChooseKey(entries, 0, "Ctrl+C", remembered, questions), options::KeyChoice::Refused);
    EXPECT_EQ(told, QStringList({"fixed Copy"}));
    EXPECT_EQ(entries[1].KeyCode, "Ctrl+C");
    EXPECT_EQ(remembered, "Ctrl+D");

    Fixture g;
    g.choose("Delete", "Ctrl+C");
    ASSERT_EQ(ui.messages().size(), 1u);
    // Through the dialog the same refusal shows one message ending with the reserved text, and
    // neither row changes.
    EXPECT_TRUE(
        ui.messages()[0].prompt.endsWith("It is also reserved by the system and cannot be used.  Please "
                                         "select another Hotkey instead."));
    EXPECT_EQ(g.keyOf("Delete"), "Ctrl+D");
    EXPECT_EQ(g.keyOf("Copy"), "Ctrl+C");
}

TEST(Customize, AFixedRowLocksTheKeyListWhicheverWayItIsSelected) {
    Fixture f; // Copy, fixed, is the first row selected on opening
    EXPECT_EQ(f.dialog->lvwHotkeys()->currentItem()->text(0), "Copy");
    // A fixed row disables the key box and shows the fixed label; selecting a movable row reverses
    // both.
    EXPECT_FALSE(f.dialog->cboHotkeys()->isEnabled());
    EXPECT_FALSE(f.dialog->lblFixed()->isHidden());
    f.dialog->SelectRow(f.rowOf("bold"));
    EXPECT_TRUE(f.dialog->cboHotkeys()->isEnabled());
    EXPECT_TRUE(f.dialog->lblFixed()->isHidden());
    f.dialog->SelectRow(f.rowOf("Copy"));
    // The lock also follows the row selected after a reset: the key box is enabled again and shows
    // F5.
    f.dialog->ResetToDefaults(); // its first row is not fixed
    EXPECT_EQ(f.dialog->lvwHotkeys()->topLevelItemCount(), 2);
    EXPECT_TRUE(f.dialog->cboHotkeys()->isEnabled());
    EXPECT_EQ(f.dialog->cboHotkeys()->currentText(), "F5");
}

TEST(Customize, OkWritesInCommandOrderAfterAnySortAndResetThenCancelWritesNothing) {
    Fixture f;
    const QByteArray before = read(f.hotkeysFile);
    // Reset followed by reject leaves the file unchanged byte for byte, and ChangesSaved stays
    // false.
    f.dialog->ResetToDefaults();
    f.dialog->reject();
    EXPECT_FALSE(f.dialog->ChangesSaved);
    EXPECT_EQ(read(f.hotkeysFile), before);

    Fixture g;
    // The view is sorted descending by key, yet Ok writes by command ignoring case (bold, Copy,
    // Delete, Find) and keeps bold's image and Copy's fixed type.
    g.dialog->SortByColumn(1);
    g.dialog->SortByColumn(1); // "Hotkey", descending
    EXPECT_EQ(g.dialog->lvwHotkeys()->topLevelItem(0)->text(1), "Ctrl+D");
    g.choose("Find", "Ctrl+A");
    g.dialog->Ok();
    EXPECT_TRUE(g.dialog->ChangesSaved);
    EXPECT_EQ(read(g.hotkeysFile), "<HOTKEY KEYCODE=\"Ctrl+B\" ACTION=\"bold\" IMAGE=\"bold\"/>\r\n"
                                   "<HOTKEY KEYCODE=\"Ctrl+C\" ACTION=\"Copy\" TYPE=\"Fixed\"/>\r\n"
                                   "<HOTKEY KEYCODE=\"Ctrl+D\" ACTION=\"Delete\"/>\r\n"
                                   "<HOTKEY KEYCODE=\"Ctrl+A\" ACTION=\"Find\"/>\r\n");
}

TEST(Customize, AFailedWriteLeavesTheOldFileAndSavesNothing) {
    platform::ScriptedUi ui;
    Fixture f;
    const QByteArray before = read(f.hotkeysFile);
    f.choose("Find", "Ctrl+A");
    // Files may not grow past a few bytes: the new file cannot be written.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // test process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // 64 bytes is less than the four-entry table, so the write fails; the old limit is restored
    // right after Ok so the second Ok can write.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    f.dialog->Ok();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(f.dialog->ChangesSaved);
    // The failure may appear as a message box or as a dialog, and exactly one of them must appear.
    EXPECT_EQ(ui.messages().size() + size_t(ui.dialogNames().size()), 1u) << "the failure is told";
    // The old file survives the failed write unchanged.
    EXPECT_EQ(read(f.hotkeysFile), before);
    f.dialog->Ok(); // room again: the same dialog saves
    EXPECT_TRUE(f.dialog->ChangesSaved);
    EXPECT_TRUE(read(f.hotkeysFile).contains("KEYCODE=\"Ctrl+A\" ACTION=\"Find\""));
}
