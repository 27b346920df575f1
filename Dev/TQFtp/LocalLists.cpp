/*
 * Lists a local folder into a QTreeWidget, sorts the local and remote file lists by a column, and
 * provides row lookups, a private temporary folder, side headings and the volumes of the drive
 * box. FtpFillFileList builds each row with FtpFileListItem, adds rows in timed batches, then
 * sorts them with SortListView on the list's stored column. SortListView keeps the column and
 * order as properties of the widget and in SortState(), whose column FtpSizeKeyOf reads, so the
 * state is set before any row is compared. The temporary folder lives in a function-local static
 * until RemoveTempFolder, and RemoveLeftTempFolders clears folders whose names carry the number of
 * a process that no longer runs.
 */
#include "Dev/TQFtp/LocalLists.h"

#include "Dev/Controls/folderbox/ShellNamespace.h"
#include "core/LiveRun.h"
#include "core/Paths.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "platform/ProcessRuns.h"
#include "platform/ReplacingWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <unistd.h>
#include <vector>

namespace modMain {

namespace {

// Dynamic property names on the list widget itself, so each list keeps its own sort column, sort
// order and view mode; an unset property reads as 0 or false.
const char* const kSortKey = "SortKey";
const char* const kSortOrder = "SortOrder";
const char* const kListView = "ListView";
// Rows found go into the list together, this often: one row at a time,
// the view takes each insert in a time that grows with the list.
constexpr int kShowRowsEveryMs = 100;

// How one column's rows compare: text ignoring case, a number read from the size cell, or a date
// key compared as exact text.
enum class KeyKind { Text, Size, Date };

// Writes only the columns the list has, so a list with fewer columns silently drops the size, type
// or date cells beyond its last column.
void setCell(QTreeWidgetItem* row, int columns, int column, const QString& text) {
    if (column < columns)
        row->setText(column, text);
}

// Built once on first call and shared by every listing, so the database and icon provider are not
// made again for each row.
const QMimeDatabase& mimeDatabase() {
    static const QMimeDatabase database;
    return database;
}

const QFileIconProvider& iconProvider() {
    static const QFileIconProvider provider;
    return provider;
}

// The icon of a file type, drawn once and kept under "I" and the type's name.
QIcon cachedIcon(ImageList& images, const QString& typeName, const std::function<QIcon()>& make) {
    // The "I" prefix keeps these type icons apart from other keys that may be stored in the same
    // image list.
    const QString key = QStringLiteral("I") + typeName;
    auto found = images.constFind(key);
    if (found != images.constEnd())
        return *found;
    // Drawn once to a 16x16 pixmap, so every later row of this type reuses that image without
    // asking the theme or provider again.
    const QIcon icon(make().pixmap(16, 16));
    images.insert(key, icon);
    return icon;
}

// The sort key of a row, read once: a comparison then reads no cell.
struct RowKey {
    // Text holds the key for the Text and Date kinds, size for the Size kind; row carries the item
    // back out after the keys are sorted.
    QString text;
    double size = 0;
    QTreeWidgetItem* row = nullptr;
};

// The size key reads the cell in SortState's column rather than in column, which is why
// SortListView sets that state before sorting.
RowKey keyOf(QTreeWidgetItem* row, int column, KeyKind kind) {
    switch (kind) {
    case KeyKind::Size:
        return {QString(), FtpSizeKeyOf(row), row};
    case KeyKind::Date:
        return {DateKeyOf(row), 0, row};
    default:
        return {row->text(column), 0, row};
    }
}

// Returns -1, 0 or 1. Date keys compare exactly as text, so they order by time only as far as
// DateKeyOf's text sorts that way; text cells ignore case, so "a.txt" and "A.TXT" tie.
int compareKeys(const RowKey& a, const RowKey& b, KeyKind kind) {
    switch (kind) {
    case KeyKind::Size:
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    case KeyKind::Date:
        return a.text.compare(b.text);
    default:
        return a.text.compare(b.text, Qt::CaseInsensitive);
    }
}

// Takes every row out of the list, sorts the precomputed keys and puts the rows back in one call;
// the selection and current row are read first because taking the rows out loses them.
void sortRows(QTreeWidget* lvw, int column, KeyKind kind, int order) {
    QTreeWidgetItem* current = lvw->currentItem();
    const QList<QTreeWidgetItem*> selected = lvw->selectedItems();
    const QList<QTreeWidgetItem*> rows = lvw->invisibleRootItem()->takeChildren();
    std::vector<RowKey> keys;
    keys.reserve(size_t(rows.size()));
    for (QTreeWidgetItem* row : rows)
        keys.push_back(keyOf(row, column, kind));
    // Order 0 keeps a before b when a compares lower (ascending), order 1 when it compares higher
    // (descending); ties compare false both ways, so stable_sort keeps their previous order.
    std::stable_sort(keys.begin(), keys.end(), [&](const RowKey& a, const RowKey& b) {
        const int c = compareKeys(a, b, kind);
        return order == 0 ? c < 0 : c > 0;
    });
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(rows.size());
    for (const RowKey& key : keys)
        sorted.append(key.row);
    lvw->addTopLevelItems(sorted);
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
    // NoUpdate restores the current row without touching the selection just restored.
    if (current)
        lvw->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}

} // namespace

bool FtpFillFileList(QTreeWidget* lvw, ImageList& images, const QString& sFolder, const QString& sPatterns,
                     bool FoldersOnly) {
    lvw->clear();
    LiveRun live(QStringLiteral("Listing ") + sFolder + QStringLiteral("..."));
    // What saves killed while writing left is no file to send.
    platform::RemoveLeftCopiesIn(sFolder);
    // Hidden and system entries are listed too; folders and files both come through here, and
    // FtpFileListItem keeps only the kind FoldersOnly asks for.
    const QDir::Filters filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QList<QTreeWidgetItem*> found;
    QElapsedTimer sinceShown;
    sinceShown.start();
    // Adds the rows found so far, repaints at once rather than waiting for the event loop, and
    // restarts the interval.
    const auto show = [&] {
        lvw->addTopLevelItems(found);
        found.clear();
        lvw->viewport()->repaint();
        sinceShown.restart();
    };
    // Each pattern gets its own directory pass.
    for (const QString& pattern : PatternsOf(sPatterns)) {
        QDirIterator entries(sFolder, {pattern}, filter);
        // Stops as soon as Live reports false, leaving the rest of the folder unread.
        while (entries.hasNext() && live.Live(0, 0)) {
            entries.next();
            if (QTreeWidgetItem* row =
                    FtpFileListItem(lvw->columnCount(), images, entries.fileInfo(), FoldersOnly))
                found.append(row);
            if (sinceShown.elapsed() >= kShowRowsEveryMs)
                show();
        }
    }
    // The program is ending: the rows found are not sorted for a window
    // that is about to close.
    if (live.Ended()) {
        // Rows already shown belong to the list and stay; only the batch not yet added is freed
        // here.
        qDeleteAll(found);
        return false;
    }
    lvw->addTopLevelItems(found);
    // KeepOrder true sorts on the stored column without reversing its stored order.
    SortListView(lvw, ListSortKey(lvw), true, false);
    return !live.Stopped();
}

QTreeWidgetItem* FtpFileListItem(int columns, ImageList& images, const QFileInfo& entry, bool FoldersOnly) {
    const QString name = entry.fileName();
    // Skips unnamed entries, "." and "..", and any entry of the other kind: a folder while listing
    // files, a file while listing folders.
    if (name.isEmpty() || name == u"." || name == u".." || entry.isDir() != FoldersOnly)
        return nullptr;
    auto* row = new QTreeWidgetItem;
    row->setText(ColName, name);
    if (FoldersOnly) {
        row->setIcon(ColName, cachedIcon(images, QStringLiteral("inode/directory"),
                                         [] { return iconProvider().icon(QFileIconProvider::Folder); }));
        return row;
    }
    // The type comes from the name alone: reading the file could wait on a FIFO.
    const QMimeType type = mimeDatabase().mimeTypeForFile(entry.fileName(), QMimeDatabase::MatchExtension);
    // The exact byte count as decimal text is the row's Tag, while the size cell shows the rounded
    // kilobyte text.
    row->setData(ColName, kRowTagRole, QString::number(entry.size()));
    setCell(row, columns, ColSize, SizeToKBText(entry.size()));
    setCell(row, columns, ColType, type.comment());
    setCell(row, columns, ColModified, FileTimeToText(ToFileTime(entry.lastModified().toUTC()), false));
    const QDateTime born = entry.birthTime();
    // A file system that records no creation time gives an invalid birth time, which leaves the
    // cell empty.
    setCell(row, columns, ColCreated,
            born.isValid() ? FileTimeToText(ToFileTime(born.toUTC()), false) : QString());
    // The theme's icon for the type, or the generic file icon when the theme has none; cached per
    // type name, so the lambda runs once per type.
    row->setIcon(ColName, cachedIcon(images, type.name(), [&] {
                     const QIcon themed = QIcon::fromTheme(type.iconName());
                     return themed.isNull() ? iconProvider().icon(QFileIconProvider::File) : themed;
                 }));
    return row;
}

// An unsorted list reads 0, so it sorts by column 0 ascending by default.
int ListSortKey(const QTreeWidget* lvw) {
    return lvw->property(kSortKey).toInt();
}

int ListSortOrder(const QTreeWidget* lvw) {
    return lvw->property(kSortOrder).toInt();
}

void SortListView(QTreeWidget* lvw, int Column, bool KeepOrder, bool DateColumn) {
    int order = ListSortOrder(lvw);
    // Flips 0 and 1: sorted by name ascending, a second click on the name gives descending, and a
    // click on size then keeps descending.
    if (Column == ListSortKey(lvw) && !KeepOrder)
        order = 1 - order;
    lvw->setProperty(kSortKey, Column);
    lvw->setProperty(kSortOrder, order);
    // Must be set before the rows are sorted, because FtpSizeKeyOf takes the column to read from
    // SortState, not from its caller.
    SortState() = {order, Column};
    KeyKind kind = KeyKind::Text;
    if (Column == ColSize)
        kind = KeyKind::Size;
    else if (Column == ColModified || Column == ColCreated || DateColumn)
        kind = KeyKind::Date;
    lvw->header()->setSortIndicatorShown(true);
    lvw->header()->setSortIndicator(Column, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    StepRunner()([&] { sortRows(lvw, Column, kind, order); });
}

double FtpSizeKeyOf(const QTreeWidgetItem* row) {
    if (!row)
        return 0;
    // "1,234KB": chop 2 gives "1,234", removing the locale's group separator and any comma gives
    // "1234", which reads as 1234.
    QString text = row->text(SortState().column).left(260);
    if (text == u"Unknown" || text.size() < 2)
        return 0;
    text.chop(2);
    text.remove(QLocale().groupSeparator()).remove(u',');
    bool ok = false;
    const qlonglong whole = text.trimmed().toLongLong(&ok);
    // Text that does not parse gives 0, so such rows sort together with zero-sized ones.
    return ok ? double(whole) : 0;
}

QString ListViewItemTag(const QTreeWidget* lvw, int Row) {
    // The row is found again by its name; with two rows of the same name, the first in the list
    // wins.
    const QString name = ListViewGetItem(lvw, Row, 0);
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvw->topLevelItem(i);
        if (row->text(ColName) == name)
            return row->data(ColName, kRowTagRole).toString();
    }
    return QString();
}

// Numbers are 1-based so that 0 can mean no row is selected.
int ListViewFirstSelected(const QTreeWidget* lvw) {
    for (int i = 0; i < lvw->topLevelItemCount(); ++i)
        if (lvw->topLevelItem(i)->isSelected())
            return i + 1;
    return 0;
}

int GetSingleSelection(const QTreeWidget* lvw) {
    int found = 0;
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        if (!lvw->topLevelItem(i)->isSelected())
            continue;
        // Stops at the second selected row, so a large selection is not scanned to its end.
        if (found != 0)
            return -1;
        found = i + 1;
    }
    return found;
}

QString ParentFolder(const QString& sPath) {
    QString path = sPath;
    // "/srv/web/img/" becomes "/srv/web/img", whose last slash at index 8 gives "/srv/web/"; "/"
    // becomes "" with no slash, giving "".
    if (path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

namespace {

// Shared by the folder's name and the clean-up, which splits "tqftp-<pid>-<random>" on '-'.
const QString kTempPrefix = QStringLiteral("tqftp-");

// One folder per process; QTemporaryDir removes its folder when destroyed, so resetting the
// pointer deletes the folder and its contents.
std::unique_ptr<QTemporaryDir>& tempFolder() {
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

QString GetTempFolder() {
    // Copies that are opened or started must not sit where another user of
    // the machine can plant or swap a file. The name carries this client's
    // process number, so a later start can tell a folder left by a client
    // that no longer runs.
    std::unique_ptr<QTemporaryDir>& folder = tempFolder();
    // Made anew when none exists yet or an earlier creation failed; QTemporaryDir fills the
    // "XXXXXX" with random characters.
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + u'/' + kTempPrefix +
                                                 QString::number(QCoreApplication::applicationPid()) +
                                                 QStringLiteral("-XXXXXX"));
    // An empty string means the folder could not be made, so callers have no folder to copy into.
    return folder->isValid() ? AddSlash(folder->path()) : QString();
}

void RemoveTempFolder() {
    tempFolder().reset();
}

void RemoveLeftTempFolders() {
    const QDir temp(QDir::tempPath());
    const QFileInfoList entries = temp.entryInfoList(
        {kTempPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo& entry : entries) {
        // Only real folders of this user's own; a link is never followed.
        if (entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        // "tqftp-1234-ab12Cd" splits into three parts with 1234 in the middle; a name that does
        // not split into exactly three parts is left alone.
        const QStringList parts = entry.fileName().split(u'-');
        bool numbered = false;
        const qint64 pid = parts.size() == 3 ? parts[1].toLongLong(&numbered) : 0;
        // A folder that carries no number, this process's number, or the number of a process
        // platform::ProcessRuns reports is kept.
        if (!numbered || pid <= 0 || pid == QCoreApplication::applicationPid() || platform::ProcessRuns(pid))
            continue;
        QDir(entry.filePath()).removeRecursively();
    }
}

QString LocalLabelText(const QString& folder, int folders, int files) {
    return SideLabelText(QStringLiteral("Local"), folder, folders, files);
}

QString SideLabelText(const QString& side, const QString& folder, int folders, int files) {
    // One pass, so a "%" in the folder's name is never taken for a place.
    return QStringLiteral("%1: %2, %3 Director%4, %5 File%6")
        .arg(side, folder, QString::number(folders),
             folders == 1 ? QStringLiteral("y") : QStringLiteral("ies"), QString::number(files),
             files == 1 ? QString() : QStringLiteral("s"));
}

bool IsListView(const QTreeWidget* lvw) {
    return lvw->property(kListView).toBool();
}

void SetListView(QTreeWidget* lvw, bool listView) {
    lvw->setProperty(kListView, listView);
    lvw->setHeaderHidden(listView);
    // In list view the header and every column but the name are hidden; switching back shows them
    // all again.
    for (int column = 1; column < lvw->columnCount(); ++column)
        lvw->setColumnHidden(column, listView);
}

QStringList LocalVolumes() {
    QStringList volumes;
    for (const ShellNamespace::Item& place : ShellNamespace::SystemRoots().places) {
        // Only places that are file system paths or volumes count; normalized roots that are empty
        // or already listed are skipped.
        if (place.kind != ShellNamespace::Kind::FileSystem && place.kind != ShellNamespace::Kind::Volume)
            continue;
        const QString root = ShellNamespace::NormalizedPath(ShellNamespace::PathText(place.path));
        if (!root.isEmpty() && !volumes.contains(root))
            volumes.append(root);
    }
    if (!volumes.contains(QStringLiteral("/")))
        volumes.prepend(QStringLiteral("/"));
    return volumes;
}

QString VolumeOf(const QString& folder, const QStringList& volumes) {
    QString best;
    for (const QString& root : volumes)
        if (folder.startsWith(root) && root.size() > best.size())
            best = root;
    return best;
}

} // namespace modMain
