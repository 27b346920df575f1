#pragma once

#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// Helpers for the program's report-style lists (QTreeWidget without tree
// decoration): the files list of a folder, sorting by a clicked column with
// numeric and date keys, selecting all rows, the flat header, cell texts.
namespace modMain {

// Pictures of a files list by key ("I" and the file type's name); a key
// enters once, so it doubles as the icon cache.
using ImageList = QHash<QString, QIcon>;

// Columns of the files list; a list with fewer columns drops the others.
enum FileListColumn { ColName = 0, ColSize = 1, ColType = 2, ColModified = 3, ColCreated = 4 };

// The program-wide sort state, written by every sort request.
struct ListSortState {
    int direction = 0; // 0 ascending, 1 descending
    int column = 0;
};
ListSortState& SortState();

// Fills the list with the files (not folders) of sFolder that match the
// patterns of sPatterns ("*.htm;*.css;"), one row a file, then sorts it on
// its current sort column. False when Cancel or an ending stopped it: the
// list holds the files found until then.
bool FillFileList(QTreeWidget* ListView, ImageList& images, const QString& sFolder, const QString& sPatterns);

// Adds one row for a file; folders, "." and ".." add nothing.
void AddFileListItem(QTreeWidget* ListView, ImageList& images, const QFileInfo& file);

// Rows of a files list made without the list, so that a thread may look at
// thousands of files and make their rows while the window stays live: each
// row's cells and the key of its picture. Pictures are made on the window's
// thread only: PutFileRows takes them from the list's images, loading each
// new one from a file that shows it. Rows not put in are deleted.
class FileRows {
public:
    FileRows() = default;
    FileRows(FileRows&& other) noexcept;
    FileRows& operator=(FileRows&& other) noexcept;
    ~FileRows();

    // One row for a file, its cells cut to `columns`; folders, "." and ".."
    // add nothing.
    void Add(const QFileInfo& file, int columns);

private:
    friend void PutFileRows(QTreeWidget* ListView, ImageList& images, FileRows rows);
    QList<QTreeWidgetItem*> m_rows;
    QStringList m_iconKeys;
    QHash<QString, QFileInfo> m_iconFiles;
};

// Puts the rows after the list's own in one call, each with its picture.
void PutFileRows(QTreeWidget* ListView, ImageList& images, FileRows rows);

// The names of the files of sFolder matching the patterns, each followed by
// a NUL character.
QString ListFiles(const QString& sFolder, const QString& sPatterns);

// The patterns of a pattern list: every item ended by ";" (text after the
// last ";" is not a pattern). "*.*" becomes "*": every name, dot or none.
QStringList PatternsOf(const QString& sPatterns);

// Sorts the list by a column. A second request on the same column reverses
// the direction unless DoNotReverseOrder; another column keeps it. Layout
// true is the dependency list (columns 2 and 3 numeric), false the files
// list (column 1 numeric, 3 and 4 dates); other columns sort by text.
void ListViewSortItems(QTreeWidget* ListView, int ColumnIndex, bool DoNotReverseOrder, bool Layout);

// The list's current sort column and direction (0 ascending, 1 descending).
int ListSortColumn(const QTreeWidget* ListView);
int ListSortDirection(const QTreeWidget* ListView);

// Sort keys of a cell text: "1,235KB" gives 1235, "12, 5" gives 12,
// "Unknown" 0; "03/15/99 02:05 PM" gives a key that orders as time does.
// Size keys are exact for any size a disk holds.
double SizeKey(const QString& text);
QString DateKey(const QString& text);

// Keys of a row on the sort state's column, and the orders of two rows by
// them under the sort state's direction (negative: a first).
double SizeKeyOf(const QTreeWidgetItem* row);
QString DateKeyOf(const QTreeWidgetItem* row);
int CompareSizeItems(const QTreeWidgetItem* a, const QTreeWidgetItem* b);
int CompareDateItems(const QTreeWidgetItem* a, const QTreeWidgetItem* b);

void ListViewSelectAll(QTreeWidget* ListView, bool Deselect);

// Toggles the header between push buttons and flat.
void ListViewSetFlatHeader(QTreeWidget* ListView);

// The text of row Item (1-based) in column SubItem (0 the row's own text);
// empty when there is no such cell.
QString ListViewGetItem(const QTreeWidget* ListView, int Item, int SubItem);

} // namespace modMain
