#include "panes/DocumentAnalysis.h"

#include "core/ListViewHelpers.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/TagAttributes.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "documents/MarkupUnits.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace modMain {

namespace {

struct DependencyKind {
    const char* tag;
    const char* attribute;
    const char* type;
    const char* icon;
    bool link;  // A and AREA: sized but neither counted nor weighed
    bool image; // counted among the images
    bool sound;
    bool map;
};

constexpr DependencyKind kKinds[] = {
    {"A", "HREF", "Anchor", "link", true, false, false, false},
    {"AREA", "HREF", "Area", "link", true, false, false, true},
    {"BGSOUND", "SRC", "Background Sound", "notes", false, false, true, false},
    {"BODY", "BACKGROUND", "Body Background", "image", false, true, false, false},
    {"EMBED", "SRC", "Embedded Object", "shapes", false, false, false, false},
    {"IMG", "SRC", "Image", "image", false, true, false, false},
    {"LINK", "HREF", "Linked Document", "document", false, false, false, false},
    {"SCRIPT", "SRC", "Script", "script", false, false, false, false},
    {"TABLE", "BACKGROUND", "Table Background", "image", false, true, false, false},
    {"TD", "BACKGROUND", "Table Cell Background", "image", false, true, false, false},
    {"TH", "BACKGROUND", "Table Header Background", "image", false, true, false, false},
};

const DependencyKind* kindOf(const QString& name) {
    for (const DependencyKind& kind : kKinds)
        if (name == QLatin1String(kind.tag))
            return &kind;
    return nullptr;
}

bool isNameEnd(QChar c) {
    // Markup written one attribute a line ends the name at the line break.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Line starts of the text, for the "line, column" of each tag.
class LineTable {
public:
    explicit LineTable(const QString& text) {
        m_starts.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text.at(i) == u'\n')
                m_starts.push_back(i + 1);
    }
    QString positionOf(qsizetype index) const {
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), index);
        const qsizetype line = after - m_starts.begin();
        return QString::number(line) + QStringLiteral(", ") + QString::number(index - *(after - 1));
    }

private:
    std::vector<qsizetype> m_starts;
};

constexpr qint64 kUnknownSize = -1;
constexpr qint64 kMissing = -2;

// Size in bytes of the dependency file, kMissing for a file on disk that is
// not there, or kUnknownSize for what is not a file on disk. Exact lookup, no
// wildcards; a never-saved document looks up only absolute paths, never the
// folder the program happens to run in.
qint64 dependencySize(const QString& folder, const QString& value) {
    const QString path = LocalDependencyPath(folder, value);
    if (path.isEmpty())
        return kUnknownSize;
    const QFileInfo file(path);
    if (file.isFile())
        return file.size();
    return file.exists() ? kUnknownSize : kMissing;
}

QString sizeText(qint64 size) {
    if (size == kMissing)
        return QStringLiteral("Missing");
    return size == kUnknownSize ? QStringLiteral("Unknown") : SizeToKBText(size);
}

// The language a SCRIPT names: LANGUAGE first; without it the TYPE, whose
// media types name the same three languages ("text/javascript", "module");
// a SCRIPT naming neither runs JavaScript, as browsers run it.
void readScriptLanguage(const modMain::TagAttributes& attributes, DocumentSummary& summary) {
    const QString language = TrimBlanks(attributes.value(u"LANGUAGE")).toUpper();
    if (language.startsWith(QLatin1String("JAVASCRIPT")))
        summary.UsesJavaScript = true;
    else if (language.startsWith(QLatin1String("JSCRIPT")))
        summary.UsesJScript = true;
    else if (language.startsWith(QLatin1String("VBSCRIPT")))
        summary.UsesVBScript = true;
    if (!language.isEmpty())
        return;
    const QString type = TrimBlanks(attributes.value(u"TYPE")).toLower();
    const QString subtype = type.mid(type.indexOf(u'/') + 1);
    if (type.isEmpty() || type == u"module" || subtype.endsWith(QLatin1String("javascript")) ||
        subtype.endsWith(QLatin1String("ecmascript")))
        summary.UsesJavaScript = true;
    else if (subtype == u"jscript")
        summary.UsesJScript = true;
    else if (subtype == u"vbscript")
        summary.UsesVBScript = true;
}

QString fixedTwoDecimals(double value) {
    const QString text = QString::number(value, 'f', 2);
    const qsizetype point = text.indexOf(u'.');
    bool ok = false;
    const qint64 whole = text.left(point).toLongLong(&ok);
    return (ok ? GroupedNumber(whole) : text.left(point)) + text.mid(point);
}

// What the tag's attribute refers to, as a browser reads the value: its
// character references decoded ("a&amp;b.html" names "a&b.html").
QString referenceIn(QStringView attribute, const modMain::TagAttributes& attributes) {
    const modMain::TagAttributeSpan* a = attributes.find(attribute);
    return a ? TrimBlanks(design::AttributeValueAsRead(attributes.written(*a))) : QString();
}

} // namespace

QString LocalDependencyPath(const QString& folder, const QString& value) {
    // A scheme is letters, digits, "+", "-" or "." before the first ":",
    // which comes before any "/", "?" or "#".
    const qsizetype colon = value.indexOf(u':');
    if (colon > 0) {
        const QStringView scheme = QStringView(value).left(colon);
        if (std::all_of(scheme.begin(), scheme.end(),
                        [](QChar c) { return c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'; }))
            return {};
    }
    QString path = value.section(u'#', 0, 0).section(u'?', 0, 0);
    if (path.isEmpty())
        return {};
    path = QUrl::fromPercentEncoding(path.toUtf8());
    if (!folder.isEmpty())
        return folder + path;
    return path.startsWith(u'/') ? path : QString();
}

QString DownloadTimeText(double seconds) {
    if (seconds < 60)
        return fixedTwoDecimals(seconds) + QStringLiteral(" seconds");
    if (seconds < 3600)
        return fixedTwoDecimals(seconds / 60) + QStringLiteral(" minutes");
    return fixedTwoDecimals(seconds / 3600) + QStringLiteral(" hours");
}

bool AnalyzeDocument(const QString& text, QString& folder, DocumentSummary& summary,
                     QList<DependencyRow>& rows, const RunProgress& progress) {
    summary = DocumentSummary();
    // Emptied even for an empty text, so another document's rows never stay.
    rows.clear();
    if (text.isEmpty())
        return false;
    if (!folder.isEmpty())
        folder = AddSlash(folder);
    // The table of a large page's lines is a step of its own.
    if (progress && !progress(0, text.size()))
        return false;
    const LineTable lines(text);
    qint64 dependencyBytes = 0;
    qsizetype from = 0;
    modMain::TagCloseMemo tagEnds;
    while (true) {
        const qsizetype open = text.indexOf(u'<', from);
        if (open < 0)
            break;
        if (progress && !progress(open, text.size()))
            return false;
        const bool comment = QStringView(text).mid(open, 4) == u"<!--";
        const qsizetype end = comment ? text.indexOf(QStringLiteral("-->"), open + 4)
                                      : modMain::TagCloseAt(QStringView(text), open, &tagEnds);
        if (end < 0)
            break;
        from = end + 1;
        if (comment) {
            ++summary.CommentCount;
            continue;
        }
        ++summary.TagCount;

        qsizetype nameEnd = open + 1;
        while (nameEnd < end && !isNameEnd(text.at(nameEnd)))
            ++nameEnd;
        const QString name = text.mid(open + 1, nameEnd - open - 1).toUpper();
        const DependencyKind* kind = kindOf(name);
        if (!kind && name != u"BASE")
            continue;
        // The tag's attributes as the page's other readers read them.
        const modMain::TagAttributes attributes(QStringView(text).mid(open, end - open + 1));
        if (name == u"SCRIPT")
            readScriptLanguage(attributes, summary);
        if (name == u"BASE") {
            const QString href = referenceIn(u"HREF", attributes);
            if (!href.isEmpty())
                summary.BaseURL = href;
            continue;
        }
        const QString value = referenceIn(QString::fromLatin1(kind->attribute), attributes);
        if (value.isEmpty())
            continue;
        if (kind->link) {
            ++summary.LinkCount;
            if (kind->map)
                ++summary.ImageMapLinkCount;
        } else {
            ++summary.DependencyCount;
            summary.ImageCount += kind->image ? 1 : 0;
            summary.SoundCount += kind->sound ? 1 : 0;
        }
        DependencyRow row;
        row.type = QLatin1String(kind->type);
        row.icon = QLatin1String(kind->icon);
        row.value = value;
        row.position = lines.positionOf(open);
        const qint64 size = dependencySize(folder, value);
        row.size = sizeText(size);
        if (size > 0 && !kind->link)
            dependencyBytes += size;
        rows.append(std::move(row));
    }

    const qint64 length = text.size();
    summary.DocumentWeight = SizeToKBText(length);
    summary.DependencyWeight = SizeToKBText(dependencyBytes);
    summary.TotalWeight = SizeToKBText(length + dependencyBytes);
    const double total = double(length + dependencyBytes);
    summary.DownloadTime14400 = DownloadTimeText(total / 14400 * 8);
    summary.DownloadTime28800 = DownloadTimeText(total / 28800 * 8);
    summary.DownloadTime56000 = DownloadTimeText(total / 56000 * 8);
    summary.DownloadTime64000 = DownloadTimeText(total / 64000 * 8);
    summary.DownloadTime128000 = DownloadTimeText(total / 128000 * 8);
    return true;
}

bool FillDependencyList(QTreeWidget* list, const QList<DependencyRow>& rows, const RunProgress& progress) {
    // Rows go in by the thousand, so that the run can tell its progress
    // between them.
    constexpr qsizetype kBatch = 1000;
    list->clear();
    // Every row is one line: the view need not measure rows to place them,
    // which a run writing each row's status made it do from the top row on.
    list->setUniformRowHeights(true);
    QHash<QString, QIcon> icons;
    QList<QTreeWidgetItem*> items;
    items.reserve(std::min(rows.size(), kBatch));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const DependencyRow& row = rows[i];
        auto* item = new QTreeWidgetItem({row.type, row.value, row.position, row.size, row.status});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        auto icon = icons.find(row.icon);
        if (icon == icons.end())
            icon = icons.insert(row.icon, QIcon(ImageFile(row.icon)));
        item->setIcon(0, *icon);
        items.append(item);
        if (items.size() == kBatch || i + 1 == rows.size()) {
            list->addTopLevelItems(items);
            items.clear();
            if (progress && !progress(i + 1, rows.size()))
                return false;
        }
    }
    // A list the user sorted keeps its order for the new rows.
    if (list->property("tqSortColumn").isValid() && list->header()->isSortIndicatorShown())
        ListViewSortItems(list, ListSortColumn(list), true, true);
    return true;
}

} // namespace modMain
