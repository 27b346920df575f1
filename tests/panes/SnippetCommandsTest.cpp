// The Code Snippets view: the folder tree, insert and drag, the snippet
// dialog's new and edited snippets, folders, remove.
#include "panes/SnippetCommands.h"

#include "../support/FileSystemFixtures.h"
#include "../support/TestEnvironment.h"
#include "PaneFixtures.h"
#include "core/ListViewHelpers.h"
#include "panes/SnippetFile.h"
#include "platform/UiSeam.h"
#include "tools/frmSnippet.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace panetest;

namespace {

// Builds a snippet folder of three snippet files and two folder branches. SnippetContext's
// callbacks only record what they are asked to do, so each test reads what was inserted, filled,
// run or reported from the lists below.
class SnippetTest : public ::testing::Test {
protected:
    SnippetTest() {
        root = testenv::makeTempDir("snippets") + "/";
        // The start and end texts are padded with spaces; the tests below show how the padding
        // comes out on insert.
        panes::WriteSnippet(root + "bold.tqs", "  <B>  ", " </B> ");
        panes::WriteSnippet(root + "rule.tqs", "<HR>", "");
        writeFile(root + "plain.tqs", "  <BR>  ");
        QDir().mkpath(root + "HTML/Tables");
        QDir().mkpath(root + "Forms");

        SnippetContext c;
        c.list = &list;
        c.tree = [this] { return &tree; };
        // The release point starts at (-1, -1) until a test sets it.
        c.lastRelease = [this] { return release; };
        c.insertText = [this](const QString& s, const QString& e, bool o) {
            inserted << s + "|" + e + (o ? "|overwrite" : "");
        };
        c.fillList = [this](const QString& folder) {
            filled << folder;
            modMain::FillFileList(&list, images, folder, "*.tqs;");
        };
        c.runPlugin = [this](const QString& name) { plugins << name; };
        // Records each reported error's number and file, then returns 5.
        c.report = [this](const platform::VbError& e) {
            errors << e.number();
            errorFiles << e.file();
            return 5;
        };
        commands = std::make_unique<SnippetCommands>(std::move(c));
        // The tree is loaded before the list is filled from the selected node; the list is sized
        // first so row rectangles are valid for release-point tests.
        commands->LoadTree(root);
        list.setColumnCount(4);
        list.resize(400, 300);
        commands->FillFromSelectedNode();
    }
    QString run(const QString& command, bool textOnly = false) {
        return commands->SnippetCommand(command, textOnly);
    }
    // Gives the first row anywhere in the tree whose text matches exactly, or nullptr.
    QTreeWidgetItem* node(const QString& text) {
        const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Answers the next snippet dialog: fills the name and texts that are given, then OK.
    void answerDialog(const QString& name, const QString& start, const QString& end,
                      frmSnippet** seen = nullptr) {
        // The name is only set when txtName is enabled, since the edit dialog disables it; the
        // result returned is the one OK leaves.
        ui.onDialog([=](QDialog& d) {
            auto& dialog = static_cast<frmSnippet&>(d);
            if (seen)
                *seen = nullptr;
            if (dialog.txtName->isEnabled())
                dialog.txtName->setText(name);
            dialog.txtStart->setPlainText(start);
            dialog.txtEnd->setPlainText(end);
            dialog.cmdOK->click();
            return dialog.result();
        });
    }

    platform::ScriptedUi ui;
    QTreeWidget tree;
    QTreeWidget list;
    modMain::ImageList images;
    QString root;
    QPoint release{-1, -1};
    QStringList inserted, filled, plugins, errorFiles;
    QList<int> errors;
    std::unique_ptr<SnippetCommands> commands;
};

} // namespace

// The top row "Code Snippets" holds its folders sorted, Forms before HTML, and FolderOf gives each
// node's path ending in "/".
TEST_F(SnippetTest, TheTreeHoldsTheFoldersSortedAndNamesTheirFolders) {
    QTreeWidgetItem* top = tree.topLevelItem(0);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(top->text(0), "Code Snippets");
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->text(0), "Forms");
    EXPECT_EQ(top->child(1)->text(0), "HTML");
    EXPECT_EQ(top->child(1)->child(0)->text(0), "Tables");
    EXPECT_EQ(commands->FolderOf(top), root);
    EXPECT_EQ(commands->FolderOf(node("Tables")), root + "HTML/Tables/");
    EXPECT_EQ(rowNames(list), QStringList({"bold.tqs", "plain.tqs", "rule.tqs"}));
}

TEST_F(SnippetTest, InsertWrapsTheSelectionAndADragCarriesBothTexts) {
    // With rule and bold selected, the insert uses bold's texts. The drag gives start and end
    // joined, "<B>" plus " </B> ", the start's padding trimmed and the end's kept.
    selectRows(list, {"rule.tqs", "bold.tqs"});
    run("SnippetInsert");
    EXPECT_EQ(run("SnippetDragDrop", true), "<B> </B> ");
    selectRows(list, {"plain.tqs"});
    run("SnippetInsert");
    EXPECT_EQ(inserted, QStringList({"<B>| </B> ", "<BR>|"}));
    // With nothing selected, a drag gives an empty string and nothing more is inserted.
    selectRows(list, {});
    EXPECT_EQ(run("SnippetDragDrop", true), "");
    EXPECT_EQ(inserted.size(), 2);
}

TEST_F(SnippetTest, AnyTextAddedInTheDialogIsInsertedAsItWasTyped) {
    const QString start = QString::fromUtf8("<P lang=\"zh\">\u4E2D\u6587 \u2192 ends in \u00FF<");
    const QString end = QString::fromUtf8("\u00FF\u2039\u00FF and \u00FF<\u00FF</P>");
    answerDialog("wide", start, end);
    run("SnippetAdd");
    selectRows(list, {"wide.tqs"});
    run("SnippetInsert");
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0], start + "|" + end);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SnippetTest, TheDefaultCommandInsertsTheRowUnderTheReleaseOrAddsOnEmptySpace) {
    // The centre of the third row, rule.tqs, so the default command inserts "<HR>" with an empty
    // end.
    release = list.visualItemRect(list.topLevelItem(2)).center();
    run("SnippetDefaultCommand");
    EXPECT_EQ(inserted, QStringList({"<HR>|"}));
    // (5, 290) lies below the rows of the 300-pixel-high list, so the default command opens the
    // dialog to add a snippet.
    release = QPoint(5, 290);
    answerDialog("new one", "<I>", "</I>");
    run("SnippetDefaultCommand");
    EXPECT_EQ(panes::ReadSnippet(root + "new one.tqs").end, "</I>");
    EXPECT_TRUE(rowNames(list).contains("new one.tqs"));
}

TEST_F(SnippetTest, AnUnreadableSnippetInsertsNothing) {
    selectRows(list, {"bold.tqs"});
    // The file is removed after being selected, so reading it fails: error 53 is reported and
    // nothing is inserted.
    QFile::remove(root + "bold.tqs");
    run("SnippetInsert");
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_EQ(errors, QList<int>({53}));
}

TEST_F(SnippetTest, NewSnippetsNeedANameAndReplaceAnotherOnlyWhenAsked) {
    tree.setCurrentItem(node("Tables"));
    commands->FillFromSelectedNode();
    // An empty name, then one with a separator, are refused and the dialog stays.
    for (const QString& name : {QString("   "), QString("../escape"), QString("a\\b")}) {
        answerDialog(name, "<X>", "");
        run("SnippetAdd");
    }
    EXPECT_EQ(ui.messages().size(), 3u);
    EXPECT_TRUE(QDir(root + "HTML/Tables").isEmpty());
    EXPECT_FALSE(QFile::exists(root + "HTML/escape.tqs"));

    // The padded name is trimmed and the dot kept, giving a.b.tqs.
    answerDialog(" a.b ", "<TABLE>", "</TABLE>");
    run("SnippetAdd");
    EXPECT_EQ(rowNames(list), QStringList({"a.b.tqs"}));
    // No to the replace question keeps the old snippet; Yes below replaces it.
    ui.answer(platform::vbNo);
    answerDialog("a.b", "<OTHER>", "");
    run("SnippetAdd");
    EXPECT_EQ(panes::ReadSnippet(root + "HTML/Tables/a.b.tqs").start, "<TABLE>");
    ui.answer(platform::vbYes);
    answerDialog("a.b", "<OTHER>", "");
    run("SnippetAdd");
    EXPECT_EQ(panes::ReadSnippet(root + "HTML/Tables/a.b.tqs").start, "<OTHER>");
}

TEST_F(SnippetTest, EditingKeepsTheFileAndShowsTheNameUpToTheFirstDot) {
    // CRLF in the file shows as "\n" in the dialog and is written back as "\r\n".
    panes::WriteSnippet(root + "a.b.tqs", "<S>\r\n<T>", "</S>");
    commands->FillFromSelectedNode();
    selectRows(list, {"a.b.tqs"});
    QString shownName;
    bool nameEnabled = true;
    ui.onDialog([&](QDialog& d) {
        auto& dialog = static_cast<frmSnippet&>(d);
        shownName = dialog.txtName->text();
        nameEnabled = dialog.txtName->isEnabled();
        EXPECT_EQ(dialog.txtStart->toPlainText(), "<S>\n<T>");
        dialog.txtEnd->setPlainText("</S>\n");
        dialog.cmdOK->click();
        return dialog.result();
    });
    run("SnippetProperties");
    // The name shown is "a", the text before the first dot, and it cannot be changed.
    EXPECT_EQ(shownName, "a");
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(panes::ReadSnippet(root + "a.b.tqs").start, "<S>\r\n<T>");
    EXPECT_EQ(panes::ReadSnippet(root + "a.b.tqs").end, "</S>\r\n");
    // Cancelled: nothing written.
    ui.onDialog([](QDialog& d) {
        static_cast<frmSnippet&>(d).txtStart->setPlainText("lost");
        static_cast<frmSnippet&>(d).cmdCancel->click();
        return d.result();
    });
    run("SnippetProperties");
    EXPECT_EQ(panes::ReadSnippet(root + "a.b.tqs").start, "<S>\r\n<T>");
}

TEST_F(SnippetTest, FoldersAreMadeOnceAndTheRootIsNeverDeleted) {
    // Answers the next name prompt with the given text, as if accepted.
    const auto answerName = [this](const QString& name) {
        ui.onDialog([name](QDialog& d) {
            static_cast<QInputDialog&>(d).setTextValue(name);
            return int(QDialog::Accepted);
        });
    };
    tree.setCurrentItem(node("HTML"));
    // " tables " is refused as already there beside Tables under HTML.
    answerName(" tables ");
    run("SnippetNewFolder");
    EXPECT_EQ(ui.messages().back().prompt, "That folder already exists.");
    // A Forms folder exists only at the root, so one under HTML is made and sorts first among
    // HTML's children.
    answerName("Forms"); // only a sibling has that name
    run("SnippetNewFolder");
    EXPECT_TRUE(QFileInfo(root + "HTML/Forms").isDir());
    ASSERT_EQ(node("HTML")->childCount(), 2);
    EXPECT_EQ(node("HTML")->child(0)->text(0), "Forms");

    tree.setCurrentItem(tree.topLevelItem(0));
    // Deleting the top node removes nothing: the root's files stay and the tree keeps its single
    // top row.
    run("SnippetDeleteFolder");
    EXPECT_TRUE(QFileInfo(root + "bold.tqs").exists());
    EXPECT_EQ(tree.topLevelItemCount(), 1);

    tree.setCurrentItem(node("Tables"));
    // A subfolder is deleted from disk and from the tree with no error reported.
    run("SnippetDeleteFolder");
    EXPECT_FALSE(QFileInfo::exists(root + "HTML/Tables"));
    EXPECT_EQ(node("Tables"), nullptr);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(SnippetTest, RemoveDeletesEverySelectedSnippetAndAlwaysRefills) {
    // Remove with nothing selected still refills the list once and leaves all three rows.
    selectRows(list, {});
    filled.clear();
    run("SnippetRemove");
    EXPECT_EQ(filled.size(), 1);
    EXPECT_EQ(rowNames(list).size(), 3);
    selectRows(list, {"bold.tqs", "rule.tqs"});
    run("SnippetRemove");
    EXPECT_EQ(rowNames(list), QStringList({"plain.tqs"}));
    // This name is not handled as a snippet command; it is passed to runPlugin.
    run("Snippet Wizard");
    EXPECT_EQ(plugins, QStringList({"Snippet Wizard"}));
}

// A fresh profile has no snippet folder until something is stored in it:
// New Folder makes it with the new folder. Where a folder cannot be made,
// the report names that folder and the reason.
TEST_F(SnippetTest, NewFolderMakesTheSnippetFolderOrSaysWhichCannotBeMadeAndWhy) {
    const auto answerName = [this](const QString& name) {
        ui.onDialog([name](QDialog& d) {
            static_cast<QInputDialog&>(d).setTextValue(name);
            return int(QDialog::Accepted);
        });
    };
    // A path that does not exist yet, as in a fresh profile.
    const QString fresh = testenv::makeTempDir("fresh-profile") + "/snippets/";
    commands->LoadTree(fresh);
    answerName("HTML");
    // New Folder creates the missing snippets folder along with HTML.
    run("SnippetNewFolder");
    EXPECT_TRUE(QFileInfo(fresh + "HTML").isDir());
    ASSERT_NE(node("HTML"), nullptr);
    EXPECT_TRUE(errors.isEmpty()) << errors.value(0);

    // The folder is made read and execute only, and the command runs as an ordinary user so the
    // permission applies; the report gives error 70 and names the folder that could not be made.
    testenv::openToEveryone(fresh);
    ::chmod(QFile::encodeName(fresh).constData(), 0555);
    answerName("Forms");
    {
        const testenv::OrdinaryUser user;
        run("SnippetNewFolder");
    }
    EXPECT_EQ(errors, QList<int>{70}) << "permission denied";
    EXPECT_EQ(errorFiles, QStringList{fresh + "Forms"});
    EXPECT_EQ(node("Forms"), nullptr);
}

// A snippet saved into a fresh profile whose data folder the user may not
// write: the snippet folder cannot be made, and that is told as the
// permission it is, naming that folder, not as a path that is not there.
TEST_F(SnippetTest, ASnippetSavedWhereNoFolderCanBeMadeTellsThePermission) {
    // The data folder is read-only and the snippets folder under it does not exist.
    const QString data = testenv::makeTempDir("read-only-profile");
    const QString fresh = data + "/snippets/";
    commands->LoadTree(fresh);
    testenv::openToEveryone(data);
    ::chmod(QFile::encodeName(data).constData(), 0555);
    answerDialog("first", "<B>", "</B>");
    // The first handler fills the dialog and presses OK; this second one cancels the next dialog
    // shown.
    ui.onDialog(
        [](QDialog& d) { return static_cast<frmSnippet&>(d).cmdCancel->click(), int(QDialog::Rejected); });
    {
        const testenv::OrdinaryUser user;
        run("SnippetAdd");
    }
    ASSERT_EQ(ui.messages().size(), 1u);
    const QString told = ui.messages()[0].prompt;
    // The one message gives the permission reason and names the snippets folder in native
    // separators without its trailing slash, and that folder must not have been created.
    EXPECT_TRUE(told.startsWith("The code snippet could not be saved: Permission denied"))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(fresh.chopped(1)))) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh));
}
