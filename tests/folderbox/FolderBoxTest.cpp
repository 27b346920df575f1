// The folder box over a temporary tree: opening, walking to a folder, refreshing, and the bad input a
// real disk gives (vanished and unreadable folders, link loops, names that are not UTF-8).
#include "Dev/Controls/folderbox/ThemedIconEngine.h"
#include "FolderTreeFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

using Kind = ShellNamespace::Kind;

// The fixture's Desktop also holds a file, which must not be listed.
TEST_F(FolderTreeFixture, OpensOnTheDesktopWithItsPlacesFirstThenItsFoldersInTheirOrder) {
    touch("Desktop/notes.txt");
    makeBox();
    // The Desktop is the only top-level item, and it opens expanded and selected.
    EXPECT_EQ(tree().topLevelItemCount(), 1);
    EXPECT_EQ(tree().currentItem(), desktop());
    EXPECT_TRUE(desktop()->isExpanded());
    EXPECT_EQ(box->Path(), root + "Desktop/");
    // The places (Site) come ahead of the Desktop's own folders; a2 sorts before a10 because
    // numbers compare by value, and B after a10 because case is ignored.
    EXPECT_EQ(texts(desktop()), (QStringList{"Site", ".hidden", "a2", "a10", "B"}))
        << "hidden folders shown, numbers by value, case ignored, files never";
}

TEST_F(FolderTreeFixture, SettingANestedPathOpensTheChainAndReportsOnce) {
    mkdirs({"site/one/two/three", "site/one/other"});
    makeBox();
    // Walking to a deep folder expands every ancestor and reads the siblings on the way, yet
    // PathChange fires once for the whole walk, not once per level.
    box->SetPath(root + "site/one/two/three");
    EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(box->Path(), root + "site/one/two/three/");
    QTreeWidgetItem* one = child(site(), "one");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(site()->isExpanded());
    EXPECT_TRUE(one->isExpanded());
    EXPECT_EQ(texts(one), (QStringList{"other", "two"}));
    EXPECT_EQ(tree().currentItem()->text(0), "three");

    // The same folder again, written otherwise, selects nothing new.
    box->SetPath("  " + root + "site/one/../one/two/three/  ");
    box->SetPath(QString(root + "site\\one\\two\\three"));
    EXPECT_EQ(spy->count(), 1);
}

TEST_F(FolderTreeFixture, TextsThatNameNoReachableFolderChangeNothing) {
    touch("site/file.html");
    makeBox();
    const QString before = box->Path();
    // An empty text, a relative name, a file, a missing folder and a folder outside the box's
    // places each leave the path and the signal untouched and show no message.
    for (const QString& text : {QString(), QStringLiteral("site"), root + "site/file.html", root + "missing",
                                QStringLiteral("/usr")})
        box->SetPath(text);
    EXPECT_EQ(spy->count(), 0);
    EXPECT_EQ(box->Path(), before);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FolderTreeFixture, AnEmptyFolderCanBeSelectedAndLosesItsExpandButtonWhenOpened) {
    mkdirs({"site/empty"});
    touch("site/empty/only-a-file.txt");
    makeBox();
    box->SetPath(root + "site/empty");
    EXPECT_EQ(box->Path(), root + "site/empty/");
    QTreeWidgetItem* empty = tree().currentItem();
    // A folder that holds only files has no expand button, yet it can still be selected; expanding
    // it adds no children.
    EXPECT_EQ(empty->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    empty->setExpanded(true);
    EXPECT_EQ(empty->childCount(), 0);
}

TEST_F(FolderTreeFixture, FoldersInViewShowAnExpandButtonOnlyWhenTheyHoldFolders) {
    mkdirs({"site/full/inner", "site/bare", "site/files-only"});
    touch("site/files-only/page.html");
    makeBox();
    box->resize(300, 400);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get(), testenv::kWaitMs));
    box->SetPath(root + "site");
    site()->setExpanded(true);
    // The repaint draws the items now in view, and their expand buttons must then match the disk:
    // only "full" holds a subfolder.
    tree().viewport()->repaint();
    const std::pair<const char*, QTreeWidgetItem::ChildIndicatorPolicy> cases[] = {
        {"full", QTreeWidgetItem::ShowIndicator},
        {"bare", QTreeWidgetItem::DontShowIndicator},
        {"files-only", QTreeWidgetItem::DontShowIndicator},
    };
    for (const auto& [name, policy] : cases) {
        QTreeWidgetItem* item = child(site(), QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->childIndicatorPolicy(), policy) << name;
    }
}

TEST_F(FolderTreeFixture, RefreshDropsCollapsedBranchesAndRereadsOpenOnes) {
    mkdirs({"site/open/old", "site/shut/old", "site/never"});
    makeBox();
    box->SetPath(root + "site/open/old");
    box->SetPath(root + "site/shut/old");
    QTreeWidgetItem* open = child(site(), "open");
    QTreeWidgetItem* shut = child(site(), "shut");
    // Collapsing a folder over the selection moves the selection to that folder, so Path becomes
    // site/shut/.
    shut->setExpanded(false);
    EXPECT_EQ(tree().currentItem(), shut) << "a folder closed over the selection takes it";
    EXPECT_EQ(box->Path(), root + "site/shut/");
    mkdirs({"site/open/new", "site/shut/new", "site/never/new", "site/added"});

    // Refresh reads open branches again and empties collapsed ones, which are read afresh when
    // next expanded. A folder never opened shows an expand button because it now holds "new".
    box->Refresh();
    EXPECT_EQ(texts(open), (QStringList{"new", "old"})) << "an open branch is read again";
    EXPECT_EQ(shut->childCount(), 0);
    EXPECT_EQ(child(site(), "never")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_TRUE(child(site(), "added")) << "the open site folder shows the new one in its place";
    // The collapsed branch, emptied by Refresh, reads its current contents on expanding.
    shut->setExpanded(true);
    EXPECT_EQ(texts(shut), (QStringList{"new", "old"}));
    EXPECT_EQ(tree().currentItem(), shut) << "the selection stays";

    // Setting the path reaches a folder made after its parent was read, in its place among the others.
    box->SetPath(root + "site/added");
    EXPECT_EQ(box->Path(), root + "site/added/");
    // The new folder is placed in sorted order, ahead of the folders read before it.
    EXPECT_EQ(texts(site()), (QStringList{"added", "never", "open", "shut"}));
}

TEST_F(FolderTreeFixture, ALinkLoopOpensOneLevelAtATime) {
    // site/loop points at site itself, so loop/loop/loop is a real path of any depth. Reading one
    // level only when it is opened keeps the walk finite.
    ASSERT_EQ(symlink(".", QFile::encodeName(root + "site/loop").constData()), 0);
    makeBox();
    box->SetPath(root + "site/loop/loop/loop");
    EXPECT_EQ(box->Path(), root + "site/loop/loop/loop/");
    QTreeWidgetItem* deepest = tree().currentItem();
    // The selected end of the walk is not read until it is expanded.
    EXPECT_EQ(deepest->childCount(), 0) << "the selected end is not read ahead";
    deepest->setExpanded(true);
    EXPECT_EQ(texts(deepest), QStringList{"loop"});
    EXPECT_EQ(deepest->child(0)->childCount(), 0);
}

TEST_F(FolderTreeFixture, NamesThatAreNotUtf8StillOpen) {
    // The last byte of this name is not valid UTF-8 on its own, so Qt's QString paths cannot name
    // this folder.
    const QByteArray odd = QFile::encodeName(root + "site/") + "caf\xe9";
    ASSERT_EQ(mkdir(odd.constData(), 0755), 0);
    ASSERT_EQ(mkdir((odd + "/inner").constData(), 0755), 0);
    // The scratch folder is removed through Qt's names, which cannot reach these.
    const auto removeOdd = qScopeGuard([&odd] {
        rmdir((odd + "/inner").constData());
        rmdir(odd.constData());
    });
    makeBox();
    site()->setExpanded(true);
    ASSERT_EQ(site()->childCount(), 1);
    QTreeWidgetItem* node = site()->child(0);
    EXPECT_TRUE(node->text(0).startsWith("caf"));
    // ItemPath gives the raw bytes, so the folder can be reached by its exact name on disk even
    // though the shown text only approximates it.
    EXPECT_EQ(FolderTree::ItemPath(node), odd + '/');
    node->setExpanded(true);
    EXPECT_EQ(texts(node), QStringList{"inner"});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FolderTreeFixture, AFolderThatVanishedWarnsAndLeavesTheTree) {
    mkdirs({"site/gone/sub", "site/kept"});
    makeBox();
    site()->setExpanded(true);
    QTreeWidgetItem* gone = child(site(), "gone");
    // The folder is deleted after its parent was read, so its item is stale. Expanding it shows
    // one exclamation message titled with the program title and drops the item.
    ASSERT_TRUE(QDir(root + "site/gone").removeRecursively());
    gone->setExpanded(true);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "The folder \"" + root + "site/gone\" is no longer there: it was deleted, moved or renamed.");
    EXPECT_EQ(ui.messages()[0].title, platform::programTitle());
    EXPECT_EQ(ui.messages()[0].style, platform::vbExclamation);
    EXPECT_EQ(texts(site()), QStringList{"kept"});
}

TEST_F(FolderTreeFixture, OpenFoldersFollowTheDisk) {
    mkdirs({"site/a/inner", "site/z"});
    makeBox();
    box->SetPath(root + "site/a");
    ASSERT_EQ(box->Path(), root + "site/a/");
    // Made and removed by another program: the open site folder shows it, then drops it, silently.
    mkdirs({"site/m"});
    // The open site folder is watched, so a folder made from outside appears without Refresh;
    // qWaitFor polls until the list matches or kWaitMs runs out.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return texts(site()) == (QStringList{"a", "m", "z"});
        },
        testenv::kWaitMs));
    ASSERT_TRUE(QDir(root + "site/m").removeRecursively());
    // A removed folder that is not selected disappears without any message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return texts(site()) == (QStringList{"a", "z"}); }, testenv::kWaitMs));
    EXPECT_TRUE(ui.messages().empty());
    // The selected folder removed: its parent takes the selection and the user is told.
    spy->clear();
    // Removing the selected folder moves the selection to its parent and emits at least one
    // PathChange. It also gives the one vanished-folder warning.
    ASSERT_TRUE(QDir(root + "site/a").removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->Path() == root + "site/"; }, testenv::kWaitMs));
    EXPECT_EQ(texts(site()), QStringList{"z"});
    EXPECT_GE(spy->count(), 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].prompt,
              "The folder \"" + root + "site/a\" is no longer there: it was deleted, moved or renamed.");
}

TEST_F(FolderTreeFixture, FoldersOpenedWhileWatchesAreHeldCatchUpOnRelease) {
    mkdirs({"site/a", "site/z"});
    makeBox();
    // While watches are held, folders opened are not followed; the changes made during the hold
    // must appear once it ends.
    box->HoldWatches(true);
    box->SetPath(root + "site/a");
    ASSERT_EQ(box->Path(), root + "site/a/");
    // Made by another program before the folder is followed: shown once the hold ends.
    mkdirs({"site/m"});
    QTest::qWait(50);
    // Ending the hold brings site up to date with m, and later changes are then followed as usual.
    box->HoldWatches(false);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return texts(site()) == (QStringList{"a", "m", "z"});
        },
        testenv::kWaitMs));
    // And from then on the folder follows the disk.
    ASSERT_TRUE(QDir(root + "site/z").removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return texts(site()) == (QStringList{"a", "m"}); }, testenv::kWaitMs));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FolderTreeFixture, TheSelectionMovedByKeysStaysInView) {
    // Sixty folders, f00 to f59, padded to two digits, are more than the 160-pixel-high box can
    // show. Text order therefore matches number order.
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("site/f%1").arg(i, 2, 10, QLatin1Char('0'))));
    makeBox();
    box->resize(220, 160);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get(), testenv::kWaitMs));
    box->SetPath(root + "site/f00");
    tree().setFocus();
    // The current item counts as in view only when its whole rectangle lies inside the viewport.
    const auto inView = [this] {
        return tree().viewport()->rect().contains(tree().visualItemRect(tree().currentItem()));
    };
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(&tree(), Qt::Key_Down);
    EXPECT_EQ(tree().currentItem()->text(0), "f40");
    EXPECT_TRUE(inView());
    QTest::keyClick(&tree(), Qt::Key_Home);
    // After Home, typing "f55" jumps by keyboard search, and the tree must scroll that far-off
    // folder into view.
    QTest::keyClicks(&tree(), "f55");
    EXPECT_EQ(tree().currentItem()->text(0), "f55");
    EXPECT_TRUE(inView());
}

// Widened until the tree needs no sideways scroll, then narrowed again: the
// deep selected folder still shows its name, not its highlight alone.
TEST_F(FolderTreeFixture, ANarrowedPaneStillShowsTheSelectedName) {
    const QString deep =
        "site/one-long-folder-name/two-long-folder-name/three-long-folder-name/four/five/six/seven";
    ASSERT_TRUE(QDir().mkpath(root + deep));
    makeBox();
    box->resize(140, 200);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get(), testenv::kWaitMs));
    box->SetPath(root + deep);
    // The name counts as shown when the item's left edge is inside the viewport with at least 20
    // pixels of it visible.
    const auto nameShown = [this] {
        const QRect name = tree().visualItemRect(tree().currentItem());
        return name.left() >= 0 && name.left() + 20 <= tree().viewport()->width();
    };
    EXPECT_TRUE(nameShown());
    box->resize(900, 200);
    QCoreApplication::processEvents();
    // At 900 pixels nothing needs a sideways scroll, so it returns to 0; narrowing again must
    // scroll back far enough to show the deep name.
    EXPECT_EQ(tree().horizontalScrollBar()->value(), 0);
    box->resize(140, 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(nameShown()) << tree().visualItemRect(tree().currentItem()).left();
}

TEST_F(FolderTreeFixture, AnUnreadableFolderWarnsAndCannotBeSetAsPath) {
    // The superuser ignores folder permissions, so the unreadable case cannot be built.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every folder";
    mkdirs({"site/locked/sub"});
    // With only write permission left, the folder can be neither listed nor entered.
    ASSERT_TRUE(QFile::setPermissions(root + "site/locked", QFileDevice::WriteOwner));
    makeBox();
    // An unreadable folder is refused as a path: no change is emitted.
    box->SetPath(root + "site/locked");
    EXPECT_EQ(spy->count(), 0);
    site()->setExpanded(true);
    child(site(), "locked")->setExpanded(true);
    // Permissions are restored before the assertions, so the temporary tree can still be removed
    // if an ASSERT below ends the test.
    QFile::setPermissions(root + "site/locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(ui.messages().size(), 1u);
    // The warning starts with the error's code and text in WarningText's form, shown for EACCES in
    // the last ShellNamespace test.
    EXPECT_TRUE(ui.messages()[0].prompt.startsWith("Error: &H8007000D, "));
}

TEST_F(FolderTreeFixture, ADesktopWithoutAFolderHasTheEmptyPathAndStillReports) {
    ShellNamespace::Roots places = roots();
    // With no Desktop folder, the top item has an empty path. Selecting it, or a place under it,
    // still emits PathChange: two selections give two changes.
    places.desktop.clear();
    FolderBox virtualDesktop(places);
    EXPECT_EQ(virtualDesktop.Path(), "");
    QTreeWidget& folders = *virtualDesktop.tvwFolders();
    EXPECT_EQ(texts(folders.topLevelItem(0)), QStringList{"Site"});
    QSignalSpy changes(&virtualDesktop, &FolderBox::PathChange);
    folders.setCurrentItem(folders.topLevelItem(0)->child(0));
    folders.setCurrentItem(folders.topLevelItem(0));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(virtualDesktop.Path(), "");
}

TEST_F(FolderTreeFixture, TwoBoxesKeepTheirOwnTrees) {
    mkdirs({"site/x"});
    makeBox();
    FolderBox other(roots());
    other.SetPath(root + "site/x");
    EXPECT_EQ(other.Path(), root + "site/x/");
    // The first box stays on its Desktop and reads nothing while the second walks to site/x: each
    // FolderBox keeps its own tree and signals.
    EXPECT_EQ(site()->childCount(), 0) << "the first box read nothing";
    EXPECT_EQ(box->Path(), root + "Desktop/");
    EXPECT_EQ(spy->count(), 0);
}

// A right click on a folder, as the tree's viewport receives it.
void rightClick(QTreeWidget& tree, QTreeWidgetItem* item) {
    // The event is built at the item's centre in viewport coordinates, with its global position
    // from mapToGlobal, as a real mouse right click gives it.
    const QPoint at = tree.visualItemRect(item).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree.viewport(), &event);
}

// Chooses the entry with that caption in the pop-up menu that shows next, while
// the menu still holds the program: `shown` gets its entries ("(off)" after a
// disabled one; none when no menu shows), `choosing` is true while the entry's
// choice is handled.
void chooseInTheNextMenu(const QString& caption, QStringList& shown, bool* choosing = nullptr) {
    // The zero timer fires only once an event loop runs, which the menu's own loop does while it
    // is open. When no pop-up is active then, the lambda returns and `shown` stays empty.
    QTimer::singleShot(0, [caption, &shown, choosing] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : popup->actions()) {
            shown << action->text() + (action->isEnabled() ? "" : " (off)");
            if (action->text() == caption)
                chosen = action;
        }
        // `choosing` is true only for the span of trigger(), so a handler can record whether it
        // ran within that call.
        if (choosing)
            *choosing = true;
        if (chosen)
            chosen->trigger();
        if (choosing)
            *choosing = false;
        // The menu is closed even when no entry matched the caption, so the right click returns.
        popup->close();
    });
}

TEST_F(FolderTreeFixture, ARightClickShowsTheFoldersMenuWithoutSelectingIt) {
    mkdirs({"site/a"});
    makeBox();
    box->resize(300, 400);
    box->SetPath(root + "site/a");
    spy->clear();
    QStringList shown;
    QString opened;
    bool choosing = false;
    bool ranAsChosen = false;
    // The opener is set to a recorder, so &Open reports the folder instead of opening it.
    box->ContextMenu().opener = [&](const QString& folder) {
        opened = folder;
        ranAsChosen = choosing;
    };

    chooseInTheNextMenu("&Open", shown, &choosing);
    // Site is a place, so its Trash entry is disabled. Open gets "site/" with its slash, while the
    // selection and the signal stay as they were.
    rightClick(tree(), site());
    EXPECT_EQ(shown, (QStringList{"&Open", "Move to &Trash (off)", "P&roperties"}))
        << "a place cannot be trashed";
    EXPECT_EQ(opened, root + "site/");
    EXPECT_EQ(box->Path(), root + "site/a/");
    EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(ranAsChosen) << "the command ran only once the menu had returned: keys typed behind the "
                                "choice would reach the tree, not what the command opens";

    shown.clear();
    chooseInTheNextMenu("&Open", shown);
    rightClick(tree(), desktop());
    // The zero wait lets the queued chooser run; it finds no pop-up for the Desktop.
    QTest::qWait(0);
    EXPECT_TRUE(shown.isEmpty()) << "the Desktop has no menu";
}

TEST_F(FolderTreeFixture, MovingTheSelectedFolderToTheTrashSelectsItsParent) {
    mkdirs({"site/doomed/sub"});
    makeBox();
    box->resize(300, 400);
    box->SetPath(root + "site/doomed/sub");
    QStringList shown;
    chooseInTheNextMenu("Move to &Trash", shown);
    // Trashing asks for confirmation; the fake UI answers Yes.
    ui.answer(platform::vbYes);
    // The right click is on "doomed", the parent of the selected "sub". Trashing it moves the
    // selection up to site, which, left empty, loses its expand button.
    rightClick(tree(), tree().currentItem()->parent());
    EXPECT_FALSE(QDir(root + "site/doomed").exists());
    EXPECT_EQ(box->Path(), root + "site/");
    EXPECT_EQ(site()->childCount(), 0);
    EXPECT_EQ(site()->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
}

TEST(ShellNamespaceTest, FolderExistsIsADirectoryTest) {
    // FolderExists is true only for an existing folder named by an absolute path. A file, a
    // missing name, a relative name and the empty text all give false.
    const QString dir = testenv::makeTempDir("exists") + u'/';
    QDir().mkpath(dir + "empty");
    QFile file(dir + "file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(ShellNamespace::FolderExists(dir + "empty")) << "an empty folder is a folder";
    EXPECT_TRUE(ShellNamespace::FolderExists("/"));
    EXPECT_FALSE(ShellNamespace::FolderExists(dir + "file"));
    EXPECT_FALSE(ShellNamespace::FolderExists(dir + "missing"));
    EXPECT_FALSE(ShellNamespace::FolderExists("empty"));
    EXPECT_FALSE(ShellNamespace::FolderExists(""));
}

TEST(ShellNamespaceTest, TheWarningNamesTheErrorsCodeAndText) {
    // WarningText joins "Error: &H", an eight-digit hex code and the system's message for the
    // error number.
    EXPECT_EQ(ShellNamespace::WarningText(ENOENT), "Error: &H80070002, No such file or directory");
    EXPECT_EQ(ShellNamespace::WarningText(EACCES), "Error: &H8007000D, Permission denied");
    // FolderWarningText drops a trailing slash but keeps a lone "/". ENOENT gives the vanished
    // wording, and EACCES the could-not-be-read wording with WarningText inside.
    EXPECT_EQ(ShellNamespace::FolderWarningText("/site/old/", ENOENT),
              "The folder \"/site/old\" is no longer there: it was deleted, moved or renamed.");
    EXPECT_EQ(ShellNamespace::FolderWarningText("/", EACCES),
              "The folder \"/\" could not be read (Error: &H8007000D, Permission denied).");
}

} // namespace

TEST(ThemedIconEngineTest, DrawsWhatTheThemeOrTheStyleGives) {
    // A ThemedIconEngine must draw what QIcon::fromTheme draws with the style's standard icon as
    // fallback. The second name is in no theme, so it tests the fallback, at 16 pixels normal and
    // 32 disabled.
    const std::pair<const char*, QStyle::StandardPixmap> icons[] = {
        {"folder", QStyle::SP_DirClosedIcon},
        {"no-such-icon-anywhere", QStyle::SP_DriveHDIcon},
    };
    for (const auto& [name, fallback] : icons) {
        const QIcon direct =
            QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
        const QIcon lazy(new ThemedIconEngine(QLatin1String(name), fallback));
        EXPECT_EQ(lazy.pixmap(16).toImage(), direct.pixmap(16).toImage()) << name;
        EXPECT_EQ(lazy.pixmap(32, QIcon::Disabled).toImage(), direct.pixmap(32, QIcon::Disabled).toImage())
            << name;
    }
}

// A folder chosen in a narrow or wide pane shows its name from its start: the tree scrolls sideways
// only as far as a deep folder needs, the one column is at least as wide as the pane (so the
// selection's highlight spans it), and widening the pane widens the column with it.
TEST_F(FolderTreeFixture, ChosenFoldersShowTheirNamesFromTheStartAtAnyWidth) {
    mkdirs(
        {"site/one/two/three/four/five/six/seven/eight/a-rather-long-folder-name-at-the-bottom", "site/top"});
    // The cases cross two widths with a shallow and a deep folder. The box is built afresh for
    // each case and reset at its end, so no case inherits another's scroll or column width.
    const struct {
        int width;
        const char* folder;
    } cases[] = {
        {400, "site/top"},
        {120, "site/top"},
        {400, "site/one/two/three/four/five/six/seven/eight/a-rather-long-folder-name-at-the-bottom"},
        {120, "site/one/two/three/four/five/six/seven/eight/a-rather-long-folder-name-at-the-bottom"},
    };
    for (const auto& c : cases) {
        makeBox();
        box->resize(c.width, 300);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get(), 120000));
        box->SetPath(root + c.folder);
        QTreeWidgetItem* chosen = tree().currentItem();
        ASSERT_NE(chosen, nullptr) << c.folder;
        const QRect name = tree().visualItemRect(chosen);
        const int paneWidth = tree().viewport()->width();
        EXPECT_GE(name.left(), 0) << c.width << " " << c.folder;
        EXPECT_LT(name.left(), paneWidth) << c.width << " " << c.folder;
        // The column is at least as wide as the viewport, so the selection's highlight spans the
        // pane.
        EXPECT_GE(tree().header()->sectionSize(0), paneWidth);
        // More than two slashes marks a deep folder; "site/top" has one, so it must show no
        // sideways scroll at either width.
        const bool deep = QString(c.folder).count(u'/') > 2;
        if (!deep)
            EXPECT_EQ(tree().horizontalScrollBar()->value(), 0) << "no sideways scroll where the name fits";
        // Widening by 300 pixels must widen the column with the pane.
        box->resize(c.width + 300, 300);
        QCoreApplication::processEvents();
        EXPECT_GE(tree().header()->sectionSize(0), tree().viewport()->width())
            << "the highlight follows the pane";
        box.reset();
    }
}

// Left and Right walk the tree as they do in a desktop's folder trees; in a narrow pane the folder
// they leave selected still shows its name, where the view's own sideways steps left a bare highlight.
TEST_F(FolderTreeFixture, ArrowKeysWalkTheTreeAndTheSelectedNameStaysInView) {
    mkdirs({"site/one/two/three/four/five/six/seven/eight/last folder"});
    makeBox();
    box->resize(120, 300);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get(), testenv::kWaitMs));
    box->SetPath(root + "site/one/two/three/four/five/six/seven/eight/last folder");
    // Each step gives the selection expected below .../six/ after its key, and whether that item
    // is then expanded.
    const struct {
        Qt::Key key;
        const char* selected; // below "six"
        bool expanded;
    } steps[] = {
        {Qt::Key_Right, "seven/eight/last folder", false}, // no subfolders: nothing moves
        {Qt::Key_Left, "seven/eight", true},
        {Qt::Key_Left, "seven/eight", false}, // an open folder closes first
        {Qt::Key_Right, "seven/eight", true},
        {Qt::Key_Right, "seven/eight/last folder", false},
        {Qt::Key_Left, "seven/eight", true},
        {Qt::Key_Left, "seven/eight", false},
        {Qt::Key_Left, "seven", true},
    };
    for (const auto& step : steps) {
        QTest::keyClick(&tree(), step.key);
        // The events are processed after each key, so the scrolling that follows the selection has
        // happened before the item's rectangle is measured.
        QCoreApplication::processEvents();
        QTreeWidgetItem* current = tree().currentItem();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(box->Path().toStdString(),
                  (root + "site/one/two/three/four/five/six/" + step.selected + "/").toStdString())
            << step.key << " " << step.selected;
        EXPECT_EQ(current->isExpanded(), step.expanded) << step.selected;
        const QRect name = tree().visualItemRect(current);
        EXPECT_GE(name.left(), 0) << step.selected;
        // The name needs at least 20 visible pixels in the narrow pane, not just a highlight at
        // its edge.
        EXPECT_LT(name.left() + 20, tree().viewport()->width()) << step.selected;
    }
}
