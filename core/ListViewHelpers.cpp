#include "core/ListViewHelpers.h"

#include "core/LiveRun.h"
#include "core/StepRunner.h"
#include "core/TextHelpers.h"
#include "platform/ReplacingWrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeDatabase>
#include <QSet>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace modMain {

namespace {

const char* const kSortColumn = "tqSortColumn";
const char* const kSortDirection = "tqSortDirection";

enum class KeyKind { Text, Size, Date };

KeyKind keyKindOf(int column, bool dependencyLayout) {
    if (dependencyLayout)
        return column == 2 || column == 3 ? KeyKind::Size : KeyKind::Text;
    if (column == ColSize)
        return KeyKind::Size;
    return column == ColModified || column == ColCreated ? KeyKind::Date : KeyKind::Text;
}

// The number at the start of a text, 0 when there is none.
double leadingNumber(QStringView text) {
    text = text.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && (text[end].isDigit() || text[end] == u'.'))
        ++end;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

int ordered(int comparison) {
    return SortState().direction == 0 ? comparison : -comparison;
}

QString iconKeyOf(const QMimeType& type) {
    return QStringLiteral("I") + type.name();
}

void sortRows(QTreeWidget* list, int column, KeyKind kind) {
    QList<QTreeWidgetItem*> rows;
    QSet<QTreeWidgetItem*> selected;
    QTreeWidgetItem* current = list->currentItem();
    for (QTreeWidgetItem* row : list->selectedItems())
        selected.insert(row);
    // All rows at once: taking them one by one from the front costs a copy
    // of the rest each time.
    rows = list->invisibleRootItem()->takeChildren();
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        switch (kind) {
        case KeyKind::Size:
            return CompareSizeItems(a, b) < 0;
        case KeyKind::Date:
            return CompareDateItems(a, b) < 0;
        default:
            return ordered(a->text(column).compare(b->text(column), Qt::CaseInsensitive)) < 0;
        }
    });
    list->addTopLevelItems(rows);
    // Rows taken out and put back are unselected: only the selected ones
    // are told, not each of thousands.
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
    if (current)
        list->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}

} // namespace

ListSortState& SortState() {
    static ListSortState state;
    return state;
}

QStringList PatternsOf(const QString& sPatterns) {
    QStringList patterns = sPatterns.split(u';');
    patterns.removeLast(); // the text after the last ";" is no pattern
    patterns.removeAll(QString());
    // "*.*" means every name, as it always did; here it would ask for a dot.
    for (QString& pattern : patterns)
        if (pattern == u"*.*")
            pattern = QStringLiteral("*");
    return patterns;
}

bool FillFileList(QTreeWidget* ListView, ImageList& images, const QString& sFolder,
                  const QString& sPatterns) {
    ListView->clear();
    // A folder of thousands of files takes seconds to list: from its
    // first few hundred on, the window stays live and the rows show as they
    // come. A small folder is listed at once, the window's messages left to
    // the caller, as they always were.
    constexpr int kLiveFrom = 500;
    std::optional<LiveRun> live;
    // What saves killed while writing left is no file of the user's.
    platform::RemoveLeftCopiesIn(sFolder);
    QSet<QString> listed;
    const QDir::Filters filter =
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    int seen = 0;
    for (const QString& pattern : PatternsOf(sPatterns)) {
        QDirIterator entries(sFolder, {pattern}, filter);
        while (entries.hasNext()) {
            if (++seen == kLiveFrom)
                live.emplace(QStringLiteral("Listing ") + sFolder + QStringLiteral("..."));
            if (live && !live->Live(0, 0))
                break;
            entries.next();
            const QFileInfo entry = entries.fileInfo();
            // One row a file, also when it matches two patterns.
            if (!listed.contains(entry.fileName()) && !entry.isDir()) {
                listed.insert(entry.fileName());
                AddFileListItem(ListView, images, entry);
            }
        }
    }
    ListViewSortItems(ListView, ListSortColumn(ListView), true, false);
    return !live || !live->Stopped();
}

void AddFileListItem(QTreeWidget* ListView, ImageList& images, const QFileInfo& file) {
    FileRows row;
    row.Add(file, ListView->columnCount());
    PutFileRows(ListView, images, std::move(row));
}

FileRows::FileRows(FileRows&& other) noexcept
    : m_rows(std::exchange(other.m_rows, {})), m_iconKeys(std::move(other.m_iconKeys)),
      m_iconFiles(std::move(other.m_iconFiles)) {}

FileRows& FileRows::operator=(FileRows&& other) noexcept {
    if (this != &other) {
        qDeleteAll(m_rows);
        m_rows = std::exchange(other.m_rows, {});
        m_iconKeys = std::move(other.m_iconKeys);
        m_iconFiles = std::move(other.m_iconFiles);
    }
    return *this;
}

FileRows::~FileRows() {
    qDeleteAll(m_rows);
}

void FileRows::Add(const QFileInfo& file, int columns) {
    // The name exactly as the folder holds it: a blank at either end is part
    // of it, and every command on the row acts on that file alone.
    const QString name = file.fileName();
    if (name == u"." || name == u".." || file.isDir())
        return;
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    auto* row = new QTreeWidgetItem;
    const QString cells[] = {name, SizeToKBText(file.size()), type.comment(),
                             FileTimeToText(ToFileTime(file.lastModified().toUTC()), false),
                             FileTimeToText(ToFileTime(file.birthTime().toUTC()), false)};
    for (int column = ColName; column < std::min(columns, int(std::size(cells))); ++column)
        row->setText(column, cells[column]);
    row->setData(ColName, Qt::UserRole, name);
    const QString key = iconKeyOf(type);
    if (!m_iconFiles.contains(key))
        m_iconFiles.insert(key, file);
    m_rows.append(row);
    m_iconKeys.append(key);
}

void PutFileRows(QTreeWidget* ListView, ImageList& images, FileRows rows) {
    static const QFileIconProvider provider;
    for (auto file = rows.m_iconFiles.cbegin(); file != rows.m_iconFiles.cend(); ++file) {
        if (!images.contains(file.key()))
            images.insert(file.key(), QIcon(provider.icon(file.value()).pixmap(16, 16)));
    }
    for (qsizetype i = 0; i < rows.m_rows.size(); ++i)
        rows.m_rows[i]->setIcon(ColName, images.value(rows.m_iconKeys[i]));
    ListView->addTopLevelItems(std::exchange(rows.m_rows, {}));
}

QString ListFiles(const QString& sFolder, const QString& sPatterns) {
    QString names;
    const QDir folder(sFolder);
    for (const QString& pattern : PatternsOf(sPatterns))
        for (const QString& name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
            names += name + QChar(u'\0');
    return names;
}

int ListSortColumn(const QTreeWidget* ListView) {
    return ListView->property(kSortColumn).toInt();
}

int ListSortDirection(const QTreeWidget* ListView) {
    return ListView->property(kSortDirection).toInt();
}

void ListViewSortItems(QTreeWidget* ListView, int ColumnIndex, bool DoNotReverseOrder, bool Layout) {
    int direction = ListSortDirection(ListView);
    if (ListSortColumn(ListView) == ColumnIndex && !DoNotReverseOrder)
        direction = 1 - direction;
    ListView->setProperty(kSortColumn, ColumnIndex);
    ListView->setProperty(kSortDirection, direction);
    SortState() = {direction, ColumnIndex};
    ListView->header()->setSortIndicatorShown(true);
    ListView->header()->setSortIndicator(ColumnIndex,
                                         direction == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    StepRunner()([&] { sortRows(ListView, ColumnIndex, keyKindOf(ColumnIndex, Layout)); });
}

double SizeKey(const QString& text) {
    if (text == u"Unknown" || text.size() < 2)
        return 0;
    if (text.endsWith(QStringLiteral("KB"))) {
        QString number = text.chopped(2);
        return leadingNumber(number.remove(u','));
    }
    const qsizetype comma = text.indexOf(u',');
    return comma < 0 ? 0 : leadingNumber(QStringView(text).left(comma));
}

QString DateKey(const QString& text) {
    if (text.isEmpty())
        return QString();
    const QString year = text.mid(6, 2);
    const QString century = leadingNumber(year) < 60 ? QStringLiteral("1") : QStringLiteral("0");
    const QString date = century + year + text.left(5);
    if (text.size() < 9)
        return date;
    QString hour = text.right(2) + text.mid(9, 2);
    if (hour == u"AM12")
        hour = QStringLiteral("AM00");
    else if (hour == u"PM12")
        hour = QStringLiteral("PM00");
    return date + hour + text.mid(11);
}

double SizeKeyOf(const QTreeWidgetItem* row) {
    return row ? SizeKey(row->text(SortState().column)) : 0;
}

QString DateKeyOf(const QTreeWidgetItem* row) {
    return row ? DateKey(row->text(SortState().column).left(32)) : QString();
}

int CompareSizeItems(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    const double ka = SizeKeyOf(a), kb = SizeKeyOf(b);
    return ordered(ka < kb ? -1 : (ka > kb ? 1 : 0));
}

int CompareDateItems(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return ordered(DateKeyOf(a).compare(DateKeyOf(b)));
}

void ListViewSelectAll(QTreeWidget* ListView, bool Deselect) {
    // One selection of the whole range: row by row, each row's change is
    // told to the view on its own, which takes minutes on a list of a
    // large page's many rows.
    const int count = ListView->topLevelItemCount();
    if (count == 0)
        return;
    const QAbstractItemModel* model = ListView->model();
    const QItemSelection all(model->index(0, 0), model->index(count - 1, model->columnCount() - 1));
    ListView->selectionModel()->select(
        all,
        (Deselect ? QItemSelectionModel::Deselect : QItemSelectionModel::Select) | QItemSelectionModel::Rows);
}

void ListViewSetFlatHeader(QTreeWidget* ListView) {
    QHeaderView* header = ListView->header();
    header->setSectionsClickable(!header->sectionsClickable());
}

QString ListViewGetItem(const QTreeWidget* ListView, int Item, int SubItem) {
    if (Item < 1 || Item > ListView->topLevelItemCount() || SubItem < 0 || SubItem >= ListView->columnCount())
        return QString();
    return ListView->topLevelItem(Item - 1)->text(SubItem);
}

} // namespace modMain
