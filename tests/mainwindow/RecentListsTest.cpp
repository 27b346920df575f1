#include "mainwindow/RecentLists.h"

#include "core/Settings.h"
#include "mainwindow/MainMenu.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

QStringList numbered(int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString("/site/page%1.html").arg(i);
    return list;
}

// The captions of the shown entries of a recent submenu.
QStringList shown(const MainMenu& menu, MainMenu::Array array) {
    QStringList captions;
    for (int i = 0; i < menu[array].Count(); ++i) {
        if (menu[array][i].Visible)
            captions << menu[array][i].Caption;
    }
    return captions;
}

} // namespace

TEST(RecentLists, ANameGoesFirstAndAKnownOneMovesUp) {
    const QStringList ten = numbered(10);
    QStringList expected = ten.mid(0, 9);
    expected.prepend("/new.html");
    EXPECT_EQ(RecentLists::PutFirst(ten, "/new.html"), expected);
    // A known entry moves up: the entries above it move down onto its place.
    EXPECT_EQ(RecentLists::PutFirst(ten, ten[3]),
              QStringList({ten[3], ten[0], ten[1], ten[2], ten[4], ten[5], ten[6], ten[7], ten[8], ten[9]}));
    EXPECT_EQ(RecentLists::PutFirst(ten, ten[0]), ten);
    // Another case is another file: it is new, and clearing it leaves the entry.
    QStringList upper = ten.mid(0, 9);
    upper.prepend(ten[3].toUpper());
    EXPECT_EQ(RecentLists::PutFirst(ten, ten[3].toUpper()), upper);
    EXPECT_EQ(RecentLists::Cleared(ten, ten[2].toUpper()), ten);
    QStringList gaps = ten;
    gaps[2].clear();
    EXPECT_EQ(RecentLists::Cleared(ten, ten[2]), gaps);
    // Another spelling of a listed file is that entry, not a new one.
    for (const QString& spelling : {QString("/site/./page3.html"), QString("/site/x/../page3.html")}) {
        EXPECT_EQ(
            RecentLists::PutFirst(ten, spelling),
            QStringList({spelling, ten[0], ten[1], ten[2], ten[4], ten[5], ten[6], ten[7], ten[8], ten[9]}));
        EXPECT_EQ(RecentLists::Cleared(ten, QString(spelling).replace("page3", "page2")), gaps);
    }
}

TEST(RecentLists, StoredListsFillTheirSubmenus) {
    modMain::DeleteSettings(); // no names stored by an earlier test of this process
    MainMenu menu;
    RecentLists recent(menu);
    recent.AddRecentDocument("");
    EXPECT_TRUE(shown(menu, MainMenu::FileMRU).isEmpty());
    EXPECT_FALSE(menu[MainMenu::File][2].Enabled);

    recent.AddRecentDocument("/a&b.html");
    recent.AddRecentDocument("/c.html");
    EXPECT_EQ(shown(menu, MainMenu::FileMRU), QStringList({"/c.html", "/a&&b.html"}));
    EXPECT_TRUE(menu[MainMenu::File][2].Enabled);
    EXPECT_EQ(modMain::GetRegEntry("MRU", "File1"), "/a&b.html");
    EXPECT_EQ(RecentLists::Stored("File").mid(0, 3), QStringList({"/c.html", "/a&b.html", ""}));

    recent.AddRecentProject("/one.tqp", false);
    recent.AddRecentProject("/two.tqp", false);
    recent.AddRecentProject("/one.tqp", true);
    EXPECT_EQ(shown(menu, MainMenu::ProjectMRU), QStringList({"/two.tqp"}));
    EXPECT_EQ(menu[MainMenu::ProjectMRU][1].Data, "");
    EXPECT_TRUE(menu[MainMenu::Project][2].Enabled);
    recent.AddRecentProject("/two.tqp", true);
    EXPECT_FALSE(menu[MainMenu::Project][2].Enabled);
    EXPECT_EQ(shown(menu, MainMenu::FileMRU).size(), 2) << "the lists are apart";
}

// A stored name reaches the file standing at it, a blank at its end
// included; one naming no file is read without its padding.
TEST(RecentLists, AStoredNameIsTheFileStandingAtIt) {
    modMain::DeleteSettings();
    const QString folder = testenv::makeTempDir("recent") + u'/';
    ASSERT_TRUE(testenv::writeFile(folder + "page.html ", "blank"));
    ASSERT_TRUE(testenv::writeFile(folder + "page.html", "twin"));
    modMain::SaveRegEntry("MRU", "File0", folder + "page.html ");
    modMain::SaveRegEntry("MRU", "File1", folder + "gone.html ");
    EXPECT_EQ(RecentLists::Stored("File").mid(0, 2),
              QStringList({folder + "page.html ", folder + "gone.html"}));
}
