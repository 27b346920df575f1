/*
 * Tests the list-view helpers: sort keys read from size and date text, sorting a tree widget's
 * columns, filling a list from a folder by semicolon-ended patterns, and small helpers for cells,
 * selection and the header. Each test builds its own QTreeWidget, fills it with addRow or from a
 * temporary folder, and compares column texts in display order. ListViewSortItems keeps a sort
 * state between calls, seen through SortState, ListSortColumn and ListSortDirection, so the calls
 * within one test depend on their order: a second plain call on the same column reverses it.
 */
#include "core/ListViewHelpers.h"

#include "core/WorkInFlight.h"
#include "tests/core/QtPrinters.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace modMain;

namespace {

// The caller owns the list when no parent is given; the tests hold it in a unique_ptr.
QTreeWidget* filesList(QWidget* parent = nullptr) {
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels({"Name", "Size", "Type", "Modified", "Created"});
    return list;
}

// The item takes the list as its parent, so the list owns it; cells past those given stay empty.
void addRow(QTreeWidget* list, const QStringList& cells) {
    new QTreeWidgetItem(list, cells);
}

// Reads top-level items in their current order, so after a sort it shows the order the sort left.
QStringList column(const QTreeWidget* list, int index) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(index);
    return texts;
}

// A failed open fails the test but returns only from this helper; the file is filled with `bytes`
// copies of 'x'.
void touch(const QString& path, int bytes = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

} // namespace

// The key is the number before "KB" with its commas dropped, or the number before ", ": "1,235KB"
// gives 1235 and "12, 5" gives 12. Text with neither, even a bare "7", gives 0.
TEST(ListViewHelpers, SizeKeysReadTheNumberBeforeKbOrTheComma) {
    const std::pair<const char*, float> cases[] = {{"1,235KB", 1235}, {"999KB", 999}, {"1,000KB", 1000},
                                                   {"12, 5", 12},     {"Unknown", 0}, {"7", 0},
                                                   {"", 0},           {"abc", 0},     {"3 bytes", 0}};
    for (const auto& [text, key] : cases)
        EXPECT_EQ(SizeKey(text), key) << text;
}

TEST(ListViewHelpers, DateKeysOrderAsTimeDoes) {
    // The year comes first, then month and day, then AM or PM ahead of the hour, so keys compare
    // as plain strings; "99" becomes "099".
    EXPECT_EQ(DateKey("03/15/99 02:05 PM"), "09903/15PM02:05 PM");
    EXPECT_EQ(DateKey("03/15/99"), "09903/15");
    EXPECT_EQ(DateKey(""), "");
    // Each pair in time order.
    const std::pair<const char*, const char*> ordered[] = {
        {"12/31/99 11:00 PM", "01/02/00 09:00 AM"}, {"01/02/00 12:30 AM", "01/02/00 01:00 AM"},
        {"01/02/00 12:30 PM", "01/02/00 01:00 PM"}, {"01/02/00 11:59 AM", "01/02/00 12:00 PM"},
        {"01/01/60 01:00 AM", "12/31/59 11:00 PM"}, // 1960 before 2059
    };
    // Each pair is compared as strings, so midnight's "12:30 AM" must sort before "01:00 AM" and
    // "60" before "59".
    for (const auto& [earlier, later] : ordered)
        EXPECT_LT(DateKey(earlier), DateKey(later)) << earlier << " / " << later;
}

// As text "1,000KB" would come first; by key the order is 2, 999, 1000.
TEST(ListViewHelpers, SizeColumnSortsByNumberAndReversesOnASecondClick) {
    std::unique_ptr<QTreeWidget> list(filesList());
    addRow(list.get(), {"b.html", "999KB", "HTML document"});
    addRow(list.get(), {"a.html", "1,000KB", "CSS"});
    addRow(list.get(), {"c.html", "2KB", "Text"});
    ListViewSortItems(list.get(), 1, false, false);
    EXPECT_EQ(column(list.get(), 1), QStringList({"2KB", "999KB", "1,000KB"}));
    ListViewSortItems(list.get(), 1, false, false);
    EXPECT_EQ(column(list.get(), 1), QStringList({"1,000KB", "999KB", "2KB"}));
    // Direction 1 is descending, left by the second click on the same column.
    EXPECT_EQ(SortState().direction, 1);
    // Another column keeps the descending direction and sorts by text.
    ListViewSortItems(list.get(), 2, false, false);
    EXPECT_EQ(column(list.get(), 2), QStringList({"Text", "HTML document", "CSS"}));
    EXPECT_EQ(ListSortColumn(list.get()), 2);
    EXPECT_EQ(ListSortDirection(list.get()), 1);
    // Asked again without reversing: the direction stays.
    ListViewSortItems(list.get(), 2, true, false);
    EXPECT_EQ(ListSortDirection(list.get()), 1);
}

// 2^25 is 33,554,432; single precision cannot tell 33,554,433 from 33,554,434, yet the expected
// order still separates them.
TEST(ListViewHelpers, SizesOfManyGigabytesKeepTheirOrder) {
    // Past 2^25 KB (32 GB) neighbouring sizes share one single-precision key.
    std::unique_ptr<QTreeWidget> list(filesList());
    addRow(list.get(), {"a.iso", "33,554,434KB"});
    addRow(list.get(), {"b.iso", "33,554,433KB"});
    addRow(list.get(), {"c.iso", "17,000,001KB"});
    ListViewSortItems(list.get(), 1, true, false);
    EXPECT_EQ(column(list.get(), 0), QStringList({"c.iso", "b.iso", "a.iso"}));
}

// The fourth argument true sorts this four-column layout by number: "Unknown" has key 0 and goes
// first, and positions order by the number before the comma (9, 12, 100).
TEST(ListViewHelpers, DependencyListSortsPositionsAndSizesAsNumbers) {
    QTreeWidget list;
    list.setHeaderLabels({"File", "Kind", "Position", "Size"});
    addRow(&list, {"a.gif", "Image", "12, 5", "1,235KB"});
    addRow(&list, {"b.css", "Style", "9, 1", "Unknown"});
    addRow(&list, {"c.js", "Script", "100, 2", "3KB"});
    ListViewSortItems(&list, 3, false, true);
    EXPECT_EQ(column(&list, 3), QStringList({"Unknown", "3KB", "1,235KB"}));
    ListViewSortItems(&list, 2, false, true);
    EXPECT_EQ(column(&list, 2), QStringList({"9, 1", "12, 5", "100, 2"}));
}

// By date key: 12/31/99 comes before 01/02/00 12:30 AM, which comes before 09:00 AM that day.
TEST(ListViewHelpers, DateColumnSortsChronologically) {
    std::unique_ptr<QTreeWidget> list(filesList());
    addRow(list.get(), {"a", "", "", "01/02/00 09:00 AM"});
    addRow(list.get(), {"b", "", "", "12/31/99 11:00 PM"});
    addRow(list.get(), {"c", "", "", "01/02/00 12:30 AM"});
    ListViewSortItems(list.get(), 3, false, false);
    EXPECT_EQ(column(list.get(), 0), QStringList({"b", "c", "a"}));
}

// Row "b" moves from first to last, and its selection moves with it.
TEST(ListViewHelpers, SortingKeepsTheSelection) {
    std::unique_ptr<QTreeWidget> list(filesList());
    addRow(list.get(), {"b"});
    addRow(list.get(), {"a"});
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->topLevelItem(0)->setSelected(true);
    ListViewSortItems(list.get(), 0, true, false);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems().first()->text(0), "b");
}

// index.html matches both "*.html" and "*.HTML" yet shows once; notes.txt matches nothing and the
// folder images.html is left out.
TEST(ListViewHelpers, FillingListsFilesOnceWithSizesAndIcons) {
    const QString folder = testenv::makeTempDir("site");
    touch(folder + "/index.html", 1234);
    touch(folder + "/style.css", 10);
    touch(folder + "/notes.txt");
    QDir(folder).mkdir("images.html"); // a folder that matches a pattern
    std::unique_ptr<QTreeWidget> list(filesList());
    ImageList icons;
    FillFileList(list.get(), icons, folder + "/", "*.html;*.css;*.HTML;");
    EXPECT_EQ(column(list.get(), 0), QStringList({"index.html", "style.css"}));
    // Sizes round up to whole KB: 1234 bytes gives "2KB" and 10 bytes gives "1KB".
    EXPECT_EQ(column(list.get(), 1), QStringList({"2KB", "1KB"}));
    EXPECT_FALSE(list->topLevelItem(0)->text(2).isEmpty());
    EXPECT_EQ(list->topLevelItem(0)->text(3).size(), 17); // "mm/dd/yy hh:mm AM"
    EXPECT_EQ(list->topLevelItem(0)->data(0, Qt::UserRole).toString(), "index.html");
    const auto keys = icons.keys();
    FillFileList(list.get(), icons, folder + "/", "*.html;*.css;");
    // Pictures are kept in `icons` by key, so a second fill of the same types adds none.
    EXPECT_EQ(icons.keys(), keys) << "a second fill adds no pictures";
    EXPECT_TRUE(icons.contains("Itext/html"));
}

TEST(ListViewHelpers, AFolderOfFoldersFillsNothingAndAShortListDropsColumns) {
    const QString folder = testenv::makeTempDir("only-folders");
    QDir(folder).mkdir("a");
    QDir(folder).mkdir("b");
    QTreeWidget list;
    list.setHeaderLabels({"Name", "Size", "Type", "Modified"});
    ImageList icons;
    // No trailing slash here; with only folders the fill adds no rows.
    FillFileList(&list, icons, folder, "*;");
    EXPECT_EQ(list.topLevelItemCount(), 0);
    touch(folder + "/page.htm", 5);
    FillFileList(&list, icons, folder, "*;");
    ASSERT_EQ(list.topLevelItemCount(), 1);
    // Asking for a column past the list's four gives an empty string.
    EXPECT_EQ(ListViewGetItem(&list, 1, 4), "");
}

// A folder of thousands of files takes seconds to list: the window's
// messages run as it goes, so an ending heard meanwhile stops it with what
// it found, and it says so; left alone it lists all.
TEST(ListViewHelpers, AnEndingHeardWhileListingAThousandFilesStopsIt) {
    const QString folder = testenv::makeTempDir("ended-listing");
    for (int i = 0; i < 1000; ++i)
        touch(folder + QString("/f%1.txt").arg(i));
    std::unique_ptr<QTreeWidget> list(filesList());
    ImageList icons;
    // Left alone, the fill returns true with all 1000 rows.
    EXPECT_TRUE(FillFileList(list.get(), icons, folder + "/", "*.*;"));
    EXPECT_EQ(list->topLevelItemCount(), 1000);

    // The stop is queued and runs only when the fill lets the window's messages run.
    QTimer::singleShot(0, [] { WorkInFlight::StopAll(); });
    EXPECT_FALSE(FillFileList(list.get(), icons, folder + "/", "*.*;"));
    // Fewer rows than the first fill left shows that the fill clears the list before listing.
    EXPECT_LT(list->topLevelItemCount(), 1000);
}

TEST(ListViewHelpers, StarDotStarMeansEveryName) {
    const QString folder = testenv::makeTempDir("every-name");
    touch(folder + "/Makefile");
    touch(folder + "/page.html");
    std::unique_ptr<QTreeWidget> list(filesList());
    ImageList icons;
    FillFileList(list.get(), icons, folder + "/", "*.*;");
    EXPECT_EQ(column(list.get(), 0), QStringList({"Makefile", "page.html"}));
    // Only the pattern "*.*" becomes "*", so a name without a dot such as Makefile matches; "*.*x"
    // stays as written.
    EXPECT_EQ(PatternsOf("*.*;*.htm;*.*x;"), QStringList({"*", "*.htm", "*.*x"}));
}

TEST(ListViewHelpers, ListFilesTakesOnlyPatternsEndedBySemicolons) {
    const QString folder = testenv::makeTempDir("names");
    touch(folder + "/a.html");
    touch(folder + "/b.htm");
    QDir(folder).mkdir("c.html");
    // "*.htm" has no semicolon after it and is ignored; each name found is followed by a NUL
    // character, and the folder c.html is skipped.
    EXPECT_EQ(ListFiles(folder, "*.html;*.htm"), QString("a.html") + QChar(0));
    const QString both = ListFiles(folder, "*.html;*.htm;");
    EXPECT_EQ(both, QString("a.html") + QChar(0) + "b.htm" + QChar(0));
    EXPECT_EQ(ListFiles(folder, "*.gif;"), "");
}

TEST(ListViewHelpers, SelectAllCellTextAndFlatHeader) {
    std::unique_ptr<QTreeWidget> list(filesList());
    addRow(list.get(), {"a", "1KB"});
    addRow(list.get(), {"b", "2KB"});
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // false selects every row and true clears the selection.
    ListViewSelectAll(list.get(), false);
    EXPECT_EQ(list->selectedItems().size(), 2);
    ListViewSelectAll(list.get(), true);
    EXPECT_EQ(list->selectedItems().size(), 0);

    // Rows are counted from 1 and columns from 0; row 0, row 3 of two rows and column 9 all give
    // an empty string.
    EXPECT_EQ(ListViewGetItem(list.get(), 2, 1), "2KB");
    EXPECT_EQ(ListViewGetItem(list.get(), 1, 0), "a");
    EXPECT_EQ(ListViewGetItem(list.get(), 3, 0), "");
    EXPECT_EQ(ListViewGetItem(list.get(), 0, 0), "");
    EXPECT_EQ(ListViewGetItem(list.get(), 1, 9), "");

    const bool buttons = list->header()->sectionsClickable();
    // Each call flips whether the header sections are clickable, so two calls restore the start.
    ListViewSetFlatHeader(list.get());
    EXPECT_NE(list->header()->sectionsClickable(), buttons);
    ListViewSetFlatHeader(list.get());
    EXPECT_EQ(list->header()->sectionsClickable(), buttons);
}

// A save killed while writing leaves "<page>.new-<process id>-<letters>"
// beside the page. Listing the folder removes such a copy, unlisted, once
// its writer is gone; a running writer's copy, and files whose names only
// look alike, stay.
TEST(ListViewHelpers, WhatKilledSavesLeftGoesWhenTheFolderIsListed) {
    // The child exits at once and is reaped, so its process id names a writer that is gone; the
    // test's own id names one still running.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const QString gone = QString::number(child);
    const QString running = QString::number(::getpid());
    const QString folder = testenv::makeTempDir("site");
    // Each name with whether it must still exist, and still be listed, after the fill.
    const struct {
        QString name;
        bool stays;
    } files[] = {
        {"index.html", true},
        {"index.html.new-" + gone + "-1x9k2q", false},
        {"index.html.new-" + running + "-b2", true},
        {"notes.new-" + gone + "-Abc", true},      // capitals: not a copy's name
        {"notes.new-" + gone + "-abcdefgh", true}, // more letters than a copy takes
        {".new-" + gone + "-a1", true},            // no name before it
        {"notes.new-x" + gone + "-a1", true},
    };
    for (const auto& f : files)
        touch(folder + "/" + f.name, 10);
    std::unique_ptr<QTreeWidget> list(filesList());
    ImageList icons;
    FillFileList(list.get(), icons, folder, "*;");
    const QStringList shown = column(list.get(), 0);
    // Each file must both exist and show in the list exactly when it stays.
    for (const auto& f : files) {
        EXPECT_EQ(QFile::exists(folder + "/" + f.name), f.stays) << f.name.toStdString();
        EXPECT_EQ(shown.contains(f.name), f.stays) << f.name.toStdString();
    }
}
