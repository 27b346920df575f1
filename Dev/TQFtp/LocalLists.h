#pragma once

#include "core/ListViewHelpers.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

// The FTP client's list routines: a local folder listed into a list (its
// sub-folders or its files), the column sort shared by the local and remote
// file lists, row lookups, and the path routines of the local side.
namespace modMain {

// The data role that holds a row's Tag: for a file row its size in bytes
// as decimal text, for the ".." row its key "..".
constexpr int kRowTagRole = Qt::UserRole + 1;

// Empties the list and lists the entries of sFolder matching the patterns
// of sPatterns ("*.*;"): its folders when FoldersOnly, otherwise its files
// (everything that is not a folder). Hidden entries are listed too. The rows
// found go in and are drawn together every tenth of a second, and the list
// is sorted on its own sort column at the end.
// A folder that cannot be read leaves the list empty.
// The window stays live meanwhile; a listing that goes on past a second
// shows its progress with Cancel. Cancel, or the program told to end,
// stops it with the rows found so far: false then.
bool FtpFillFileList(QTreeWidget* lvw, ImageList& images, const QString& sFolder, const QString& sPatterns,
                     bool FoldersOnly);

// The row of one entry, not yet in a list of `columns` columns: a folder
// row (name and icon) when FoldersOnly, a file row (name, size, type,
// modified, created, icon; the size in bytes as its Tag) otherwise; nullptr
// for "." and "..", or an entry of the other kind. Icons come once per file
// type from the desktop's theme.
QTreeWidgetItem* FtpFileListItem(int columns, ImageList& images, const QFileInfo& entry, bool FoldersOnly);

// Sorts by a column (from 0). A second sort on the same column reverses the
// order unless KeepOrder; another column keeps it. Column 1 sorts by size,
// 3 and 4 (or any column with DateColumn) by date, the others by text.
void SortListView(QTreeWidget* lvw, int Column, bool KeepOrder, bool DateColumn);

// The list's sort column and order (0 ascending, 1 descending).
int ListSortKey(const QTreeWidget* lvw);
int ListSortOrder(const QTreeWidget* lvw);

// A row's size key: its cell in the sort column without the "KB" read as a
// whole number with group separators ("1,234KB" gives 1234); "Unknown", a
// text of fewer than 2 characters or one that is no number gives 0. Exact
// far beyond the largest file a disk holds.
double FtpSizeKeyOf(const QTreeWidgetItem* row);

// The Tag of the row shown at display position Row (from 1), found by its
// name; "" when there is none.
QString ListViewItemTag(const QTreeWidget* lvw, int Row);

// The number (from 1) of the first selected row; 0 when none is.
int ListViewFirstSelected(const QTreeWidget* lvw);

// The number of the only selected row; -1 when two or more are selected,
// 0 when none is.
int GetSingleSelection(const QTreeWidget* lvw);

// The folder above sPath ("/srv/web/img/" gives "/srv/web/", "/srv/" gives
// "/", "/" gives "").
QString ParentFolder(const QString& sPath);

// A folder of this user's own for temporary copies, made private (0700) on
// first use and removed as the program ends (RemoveTempFolder); with a
// trailing "/".
QString GetTempFolder();
void RemoveTempFolder();

// Removes the temporary folders of this user's that clients no longer
// running left behind (one killed or crashed); run at start-up.
void RemoveLeftTempFolders();

// The local side's heading: "Local: /srv/web/, 4 Directories, 12 Files".
QString LocalLabelText(const QString& folder, int folders, int files);
// A side's heading: "Remote: /pub, 3 Directories, 1 File".
QString SideLabelText(const QString& side, const QString& folder, int folders, int files);

// Whether a file list shows its list view (names only) rather than its
// details, and the switch between the two.
bool IsListView(const QTreeWidget* lvw);
void SetListView(QTreeWidget* lvw, bool listView);

// The volumes of the drive box: "/" first, then the mounted removable
// volumes, each with a trailing "/".
QStringList LocalVolumes();

// The volume of `folder` among `volumes`: the longest root it lies below.
QString VolumeOf(const QString& folder, const QStringList& volumes);

} // namespace modMain
