/*
 * Tests the file, folder, print and colour dialog helpers of modMain without showing windows:
 * ScriptedUi hands each dialog to an onDialog handler, which reads how it was set up, acts on it
 * and returns its result. FileDialogFilter turns a mode value into label|pattern entries and
 * NameFiltersOf turns those into Qt filters; ShowFileDialog takes a mode, a name, a default
 * extension and flags, and passes the choice back through the name. The helpers share process
 * state (current folder, settings entries, document folder source, custom colours), so tests set
 * or clear it where results depend on it.
 */
#include "core/Dialogs.h"

#include "core/CustomColors.h"
#include "core/FileDialog.h"
#include "core/Settings.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <gtest/gtest.h>

using namespace modMain;

namespace {

// Used twice in the Web Documents entry: once inside the label's brackets and once as its pattern.
const QString kWeb =
    "*.html;*.htm;*.asa;*.asp;*.cdf;*.cfm;*.cfml;*.cgi;*.css;*.dbm;*.hdm;*.hdml;*.java;*.js;*.map;"
    "*.pl;*.shtm;*.shtml;*.txt;*.xml;*.xsl";

} // namespace

TEST(FileDialogFilter, CallersRequestsGiveTheirEntriesInFixedOrder) {
    // Each entry is a label and a pattern joined by '|', and entries are joined by '|' too.
    const QString web = "Web Documents (" + kWeb + ")|" + kWeb;
    const QString html = "HTML Files (*.htm;*.html)|*.htm;*.html";
    const QString all = "All Files (*.*)|*.*";
    // Each mode value is checked against the whole expected string; 0x1 and 0x4 give no filter at
    // all.
    const std::pair<int, QString> cases[] = {
        {0x261, web + "|" + html + "|" + all},
        {0x262, web + "|" + html + "|" + all},
        {0x2C1, web + "|Image Files (*.gif;*.jpg;*.jpeg)|*.gif;*.jpg;*.jpeg|" + all},
        {0x401, "Tamvex Project Files (*.tqp)|*.tqp"},
        {0x101, "Executable Files (*.exe)|*.exe"},
        {0x201, all},
        {0x1201, "Text Files (*.txt)|*.txt|" + all},
        {0xA01, "Style Sheet Files (*.css)|*.css|" + all},
        {0x2001, "Image Map Files (*.map)|*.map"},
        {0x1, ""},
        {0x4, ""},
    };
    for (const auto& [mode, filter] : cases)
        EXPECT_EQ(FileDialogFilter(mode), filter) << std::hex << mode;
}

TEST(FileDialogFilter, EntriesBecomeDialogFilters) {
    // Only the labels are kept, with ';' turned into blanks and "*.*" into "*".
    EXPECT_EQ(NameFiltersOf("HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*"),
              QStringList({"HTML Files (*.htm *.html)", "All Files (*)"}));
    EXPECT_TRUE(NameFiltersOf("").isEmpty());
}

TEST(ShowFileDialog, OpenConfirmedGivesTheChosenName) {
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("open");
    // Opening for writing creates the empty file, so the selection names a file that exists.
    QFile(folder + "/page.html").open(QIODevice::WriteOnly);
    QString title, filter;
    QFileDialog::AcceptMode acceptMode{};
    // The handler records the title, accept mode and filter the dialog was given before it selects
    // the file and accepts.
    ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        title = dialog.windowTitle();
        acceptMode = dialog.acceptMode();
        filter = dialog.selectedNameFilter();
        dialog.selectFile(folder + "/page.html");
        return int(QDialog::Accepted);
    });
    QString name;
    EXPECT_TRUE(ShowFileDialog(0x263, name, ".html", 0x1000, ""));
    EXPECT_EQ(name, folder + "/page.html");
    EXPECT_EQ(title, "Open"); // Open wins over Save As
    EXPECT_EQ(acceptMode, QFileDialog::AcceptOpen);
    EXPECT_TRUE(filter.startsWith("Web Documents"));
}

TEST(ShowFileDialog, SeveralFilesComeBackAsFolderAndNamesBetweenNuls) {
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("multi");
    QFile(folder + "/a.html").open(QIODevice::WriteOnly);
    QFile(folder + "/b.html").open(QIODevice::WriteOnly);
    ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<QFileDialog&>(d);
        // With these flags the dialog lets several existing files be chosen.
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        dialog.setDirectory(folder);
        // A quoted, blank-separated list selects both files at once.
        dialog.selectFile("\"a.html\" \"b.html\"");
        return int(QDialog::Accepted);
    });
    QString name;
    ASSERT_TRUE(ShowFileDialog(0x201, name, "", 0x200, "Add Files"));
    // Several files come back as the folder followed by each name, all separated by NUL
    // characters.
    EXPECT_EQ(name, folder + QChar(0) + "a.html" + QChar(0) + "b.html");
}

TEST(ShowFileDialog, CancelOrNoDialogEmptiesTheName) {
    platform::ScriptedUi ui;
    QString title;
    ui.onDialog([&](QDialog& d) {
        title = d.windowTitle();
        return int(QDialog::Rejected);
    });
    QString name = "keep.html";
    // A rejected dialog returns false and empties the name it was given.
    EXPECT_FALSE(ShowFileDialog(0x262, name, ".html", 0, ""));
    EXPECT_EQ(name, "");
    EXPECT_EQ(title, "Save As");
    name = "keep.html";
    EXPECT_FALSE(ShowFileDialog(0x200, name, "", 0, "")) << "no dialog bit: nothing chosen";
    EXPECT_EQ(name, "");
    // Only the first call opened a dialog; the second returned before making one.
    EXPECT_EQ(ui.dialogNames().size(), 1);
}

// A dialog starts beside the file it is given, in the folder it is given,
// else in the current document's folder, else in the folder last chosen in,
// else in the start-up folder the settings name (as a new run does), else at
// home: never in the folder the program runs in.
TEST(ShowFileDialog, StartsBesideTheDocumentElseTheLastFolderElseTheStartupFolderElseHome) {
    platform::ScriptedUi ui;
    const QString running = testenv::makeTempDir("running");
    const QString site = testenv::makeTempDir("site");
    const QString last = testenv::makeTempDir("last");
    const QString startup = testenv::makeTempDir("startup");
    const QString lastFile = testenv::makeTempDir("last file");
    // The current folder is set to its own temporary folder so that any start there would show in
    // the results.
    QDir::setCurrent(running);
    QString shown;
    QString chosen;
    // Runs a Save As for the given name and returns the folder the dialog opened in; when `chosen`
    // is set the handler selects it and accepts, which makes its folder the last one chosen.
    const auto startsIn = [&](const QString& given) {
        ui.onDialog([&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            shown = QDir(dialog.directory()).absolutePath();
            if (chosen.isEmpty())
                return int(QDialog::Rejected);
            dialog.selectFile(chosen);
            return int(QDialog::Accepted);
        });
        QString name = given;
        ShowFileDialog(fdSaveAs | fdAllFiles, name, ".html", 0, "");
        return shown;
    };
    // Writes the three General entries the start-up folder is worked out from.
    const auto setStartup = [](const QString& option, const QString& folder, const QString& file) {
        SaveRegEntry(QStringLiteral("General"), "StartupFolder", option);
        SaveRegEntry(QStringLiteral("General"), "StartupFolderFolder", folder);
        SaveRegEntry(QStringLiteral("General"), "LastFile", file);
    };
    // A run that has chosen nothing yet: the start-up folder the settings name.
    struct StartupRow {
        const char* what;
        QString option, folder, file, expected;
    };
    // Option "1" uses the stored folder and "0" the last file's folder; a folder that is gone, no
    // last file, or the root all give home.
    const StartupRow rows[] = {
        {"a chosen folder", "1", startup, lastFile + "/page.html", startup},
        {"the last file's folder", "0", startup, lastFile + "/page.html", lastFile},
        {"a chosen folder that is gone", "1", startup + "/gone", lastFile + "/page.html", QDir::homePath()},
        {"no last file", "0", startup, "", QDir::homePath()},
        {"the root", "1", "/", "", QDir::homePath()},
    };
    for (const StartupRow& row : rows) {
        setStartup(row.option, row.folder, row.file);
        EXPECT_EQ(startsIn("Document1"), row.expected) << row.what;
    }
    setStartup("1", startup, "");
    // A name with a folder, or a folder with a trailing slash, starts the dialog in that folder.
    EXPECT_EQ(startsIn(site + "/page.html"), site);
    EXPECT_EQ(startsIn(site + "/"), site);
    EXPECT_EQ(startsIn(site + "/gone/page.html"), startup) << "the document's folder is gone";
    chosen = last + "/other.html";
    QFile(chosen).open(QIODevice::WriteOnly);
    // An accepted choice in `last` makes it the folder last chosen in.
    startsIn("Document1");
    chosen.clear();
    EXPECT_EQ(startsIn("Document1"), last) << "the folder last chosen in";
    EXPECT_EQ(startsIn(""), last);
    EXPECT_EQ(startsIn(site + "/page.html"), site) << "the document's own folder first";
    // The program's current document, when the dialog is given no folder.
    const QString current = testenv::makeTempDir("current");
    QString document = current + "/index.html";
    // The document folder source is asked for the current document's path whenever the dialog is
    // given no folder.
    SetDocumentFolderSource([&] { return document; });
    EXPECT_EQ(startsIn("Document1"), current) << "the current document's folder";
    EXPECT_EQ(startsIn(site + "/page.html"), site) << "the folder the dialog is given first";
    // A name with no folder part gives no document folder, so the folder last chosen in is used.
    document = "Untitled1";
    EXPECT_EQ(startsIn(""), last) << "a document never saved has no folder";
    // Cleared so later tests do not use this test's document.
    SetDocumentFolderSource(nullptr);
    // With the last folder removed the order falls back to the start-up folder, then to home once
    // that setting is cleared too.
    ASSERT_TRUE(QDir(last).removeRecursively());
    EXPECT_EQ(startsIn("Document1"), startup) << "the last folder is gone";
    setStartup("0", "", "");
    EXPECT_EQ(startsIn("Document1"), QDir::homePath()) << "no start-up folder either";
}

// The folder dialog and the dialogs the wizards make for themselves start
// where the file dialogs do, never in the folder the program runs in.
TEST(FileDialog, EveryDialogStartsInTheCurrentDocumentsFolder) {
    platform::ScriptedUi ui;
    QDir::setCurrent(testenv::makeTempDir("running elsewhere"));
    const QString current = testenv::makeTempDir("the page's folder");
    SetDocumentFolderSource([&] { return current + "/index.html"; });
    QString shown;
    // Records where each dialog opened and rejects it, so nothing is chosen.
    const auto note = [&](QDialog& d) {
        shown = static_cast<QFileDialog&>(d).directory().absolutePath();
        return int(QDialog::Rejected);
    };
    ui.onDialog(note);
    BrowseForFolder();
    EXPECT_EQ(shown, current) << "the folder dialog";
    shown.clear();
    ui.onDialog(note);
    // A FileDialog built directly, not through ShowFileDialog, also starts in the current
    // document's folder.
    FileDialog(nullptr, "Save Button As").Run();
    EXPECT_EQ(shown, current) << "a dialog of its own";
    SetDocumentFolderSource(nullptr);
}

// Closing a file dialog writes nothing of Qt's own to the disk; the looks
// the user gave the dialog come back in the next one from the program's
// settings.
TEST(FileDialog, ItsLooksAreKeptInTheProgramsSettingsNotInQtsFile) {
    platform::ScriptedUi ui;
    // The path Qt's own user settings would be written to, removed first so that any write by the
    // dialog would show.
    const QString qtFile = QSettings(QSettings::UserScope, "QtProject").fileName();
    QFile::remove(qtFile);
    for (const QFileDialog::ViewMode mode : {QFileDialog::List, QFileDialog::Detail}) {
        {
            FileDialog dialog(nullptr, "Open");
            dialog.setViewMode(mode);
        }
        EXPECT_FALSE(QFileInfo::exists(qtFile)) << qtFile.toStdString();
        // A fresh dialog comes back with the view mode set on the one before it.
        EXPECT_EQ(FileDialog(nullptr, "Open").viewMode(), mode);
    }
}

// In a dialog of one file the name typed is that file, a double quote and
// all, never a list of names; it is checked as the dialog's own reading
// would check it.
TEST(FileDialog, ANameTypedIsOneWholeName) {
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("typed");
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    ASSERT_TRUE(testenv::writeFile(folder + "/old.html", "old"));
    struct Case {
        const char* what;
        int mode;
        int flags;
        QString typed;
        // Answers queued for the questions the dialog raises, such as whether to replace a file.
        QList<int> answers; // to the questions asked
        QString chosen;     // "" when the dialog stays open
        QString shownAfter;
        int messages;
    };
    // Both use the all-files filter, so the typed name is not restricted by a pattern.
    const int save = fdSaveAs | fdAllFiles;
    const int open = fdOpen | fdAllFiles;
    // A typed folder changes the dialog's folder and chooses nothing; a declined overwrite or a
    // missing file that must exist gives one message and no choice; every other name, quotes and
    // blanks included, is taken as one file, with .html added when it has no extension.
    const Case cases[] = {
        {"a quote in the name", save, 0, "a\"b.html", {}, folder + "/a\"b.html", folder, 0},
        {"names in quotes", save, 0, "\"x\" \"y\"", {}, folder + "/\"x\" \"y\".html", folder, 0},
        {"no extension takes the default one", save, 0, "q\"uote", {}, folder + "/q\"uote.html", folder, 0},
        {"a blank at either end is kept", save, 0, " b ", {}, folder + "/ b .html", folder, 0},
        {"a whole path", save, 0, folder + "/sub/c.htm", {}, folder + "/sub/c.htm", folder, 0},
        {"a folder is opened", save, 0, "sub", {}, "", folder + "/sub", 0},
        {"replacing asked, declined", save, ofnOverwritePrompt, "old.html", {platform::vbNo}, "", folder, 1},
        {"replacing asked, agreed",
         save,
         ofnOverwritePrompt,
         "old.html",
         {platform::vbYes},
         folder + "/old.html",
         folder,
         1},
        {"a file that must exist", open, ofnFileMustExist, "missing\"1.html", {}, "", folder, 1},
        {"an open of a file with a quote", open, 0, "new\".html", {}, folder + "/new\".html", folder, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued before the dialog runs, so each question finds its answer waiting.
        for (const int answer : c.answers)
            ui.answer(answer);
        const auto before = ui.messages().size();
        QString shownAfter;
        ui.onDialog([&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            // Typing into the dialog's name box, as a user would, so the dialog's own checks run
            // on accept.
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(c.typed);
            d.accept(); // the dialog's own Save or Open
            // Read after accept, so a typed folder shows as the folder the dialog moved to.
            shownAfter = dialog.directory().absolutePath();
            return dialog.result();
        });
        // Ending in a slash, the name starts each dialog in `folder`.
        QString name = folder + "/";
        EXPECT_EQ(ShowFileDialog(c.mode, name, ".html", c.flags, ""), !c.chosen.isEmpty());
        EXPECT_EQ(name, c.chosen);
        EXPECT_EQ(shownAfter, c.shownAfter);
        EXPECT_EQ(ui.messages().size() - before, c.messages);
        // Each case uses every answer it queued and no more.
        EXPECT_EQ(ui.pendingAnswers(), 0);
    }
    EXPECT_EQ(testenv::readFile(folder + "/old.html"), "old") << "the dialog itself writes nothing";
}

TEST(ShowFileDialog, PrinterSetUpShowsThePrintDialog) {
    platform::ScriptedUi ui;
    ui.onDialog([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Print Setup");
        return int(QDialog::Accepted);
    });
    QString name;
    // This mode shows the print dialog titled Print Setup, and accepting it gives true.
    EXPECT_TRUE(ShowFileDialog(0x4, name, "", 0, ""));
    EXPECT_EQ(ui.dialogNames(), QStringList({"PrintDialog"}));
}

// The start-up folder is the folder stored, a blank at its end included, never
// its twin without it.
TEST(StartupFolderSetting, AStoredFolderIsTheOneStandingAtIt) {
    const QString root = testenv::makeTempDir("startup") + u'/';
    ASSERT_TRUE(QDir().mkpath(root + "dir "));
    ASSERT_TRUE(QDir().mkpath(root + "dir"));
    // A folder with a trailing blank and its twin without one both exist, so the result shows
    // which was taken.
    const QString cases[][2] = {
        {root + "dir ", root + "dir /"},
        {root + "gone ", QString()},
        {root + "dir/ ", root + "dir/"},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(StartupFolderSetting([&](const QString&, const QString& name, const QString& fallback) {
                      return name == "StartupFolder"         ? QStringLiteral("1")
                             : name == "StartupFolderFolder" ? stored
                                                             : fallback;
                  }),
                  shown)
            << '"' << stored.toStdString() << '"';
}

TEST(BrowseForFolder, GivesTheFolderWithoutFinalSlashButKeepsTheRoot) {
    platform::ScriptedUi ui;
    const QString folder = testenv::makeTempDir("pick");
    // The chosen folder comes back as given, and the root keeps its single slash.
    for (const QString& chosen : {folder, QString("/")}) {
        ui.onDialog([&](QDialog& d) {
            auto& dialog = static_cast<QFileDialog&>(d);
            EXPECT_EQ(dialog.windowTitle(), "Please select a folder");
            dialog.setDirectory(chosen);
            dialog.selectFile(chosen);
            return int(QDialog::Accepted);
        });
        EXPECT_EQ(BrowseForFolder(), chosen);
    }
    ui.onDialog([](QDialog&) { return int(QDialog::Rejected); });
    // Rejecting the folder dialog gives an empty string.
    EXPECT_EQ(BrowseForFolder(), "");
}

TEST(PickColor, CustomColoursDefinedInTheDialogOutliveACancel) {
    platform::ScriptedUi ui;
    ClearCustomColors();
    SetCustomColor(3, 0xFF0000); // blue
    ui.onDialog([](QDialog&) {
        // Slot 3 holds 0xFF0000, red in the low byte, so the dialog sees pure blue.
        EXPECT_EQ(QColorDialog::customColor(3), QColor(0, 0, 255));
        QColorDialog::setCustomColor(5, QColor(0x12, 0x34, 0x56));
        return int(QDialog::Rejected);
    });
    // Cancel returns -1, yet the slot-5 colour set inside the dialog is kept: (0x12, 0x34, 0x56)
    // is stored with red lowest as 0x563412.
    EXPECT_EQ(PickColor(), -1);
    EXPECT_EQ(CustomColors()[5], 0x563412);
    // Four bytes per slot, lowest first: slot 5 starts at byte 20, so byte 20 is red 0x12 and byte
    // 22 blue 0x56.
    EXPECT_EQ(CustomColorBuffer()[20], 0x12);
    EXPECT_EQ(CustomColorBuffer()[22], 0x56);

    ui.onDialog([](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(255, 0, 0));
        return int(QDialog::Accepted);
    });
    // An accepted red comes back with red in the low byte, 0x0000FF.
    EXPECT_EQ(PickColor(), 0x0000FF);
    EXPECT_EQ(CustomColors()[5], 0x563412);
    EXPECT_EQ(CustomColors()[16], 0);
}

TEST(CustomColors, PackingWritesTheBytesLowestFirstAndRefusesNegatives) {
    ClearCustomColors();
    SetCustomColor(3, 16711680);
    const auto& buffer = CustomColorBuffer();
    // 16711680 is 0xFF0000; slot 3 starts at byte 12, so its bytes lowest first are 0, 0, 255, 0.
    EXPECT_EQ((std::array<int, 4>{buffer[12], buffer[13], buffer[14], buffer[15]}),
              (std::array<int, 4>{0, 0, 255, 0}));
    CustomColors()[2] = -5;
    // A negative colour throws VbError, and slot 2's bytes, starting at 8, stay 0.
    EXPECT_THROW(PackCustomColor(2), platform::VbError);
    EXPECT_EQ(buffer[8], 0);
}

TEST(EnumFonts, HandsOverEveryFamily) {
    QStringList families;
    // The callback runs once per family; only getting at least one is checked.
    EnumFonts([&](const QString& family) { families << family; });
    EXPECT_FALSE(families.isEmpty());
}
