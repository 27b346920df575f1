/*
 * Keeps the attribute grid in step with the tag at the caret. RefreshAttributeSheet compares the
 * trimmed tag name, its start and its text with those seen last, then clears the grid for other
 * document types, rebuilds it from the tag database, or refills one or two rows. Most grid and
 * host calls run as StageSteps steps with the reporter, and after a clear or rebuild whose steps
 * did not all run, the last-seen values are kept. walkRows yields rows in grid order and also
 * supplies the row names WriteIntoTag hands to panes::TagWithOutput.
 */
#include "panes/AttributeSheet.h"

#include "core/TagAttributes.h"
#include "core/TagText.h"
#include "mainwindow/StageSteps.h"
#include "mainwindow/TagDatabase.h"

namespace {

// The grid's categories of attribute rows, in the order rows are added.
const char* const kCategories[] = {"Appearance", "Attributes", "Data Binding", "Miscellaneous", "Object"};

} // namespace

// The attributes of the tag at the caret as the page's other readers read
// them: the first of a name counts.
class AttributeSheet::TagValues {
public:
    // The text is wrapped in angle brackets before parsing; m_attributes is built from m_tag, so
    // m_tag must stay declared above it.
    explicit TagValues(const QString& currentTag) : m_tag(u'<' + currentTag + u'>'), m_attributes(m_tag) {}

    // A flag row's value is "[Specify]" when the attribute is there; any
    // other row's is the value with its references decoded.
    QString value(const QString& name, int valueKind) const {
        // A missing attribute gives an empty value, and a flag row shows "[Specify]" whatever
        // value the attribute holds.
        const modMain::TagAttributeSpan* a = m_attributes.find(name);
        if (!a)
            return QString();
        return valueKind == modMain::AttrStyleFlag ? QStringLiteral("[Specify]") : m_attributes.value(*a);
    }

private:
    QString m_tag;
    modMain::TagAttributes m_attributes;
};

AttributeSheet::AttributeSheet(const TagDatabase& tags, AttributeGrid& grid, AttributeSheetHost& host,
                               mainwindow::StepReporter report)
    : m_tags(tags), m_grid(grid), m_host(host), m_report(std::move(report)) {}

// Text and Number with defaults get other row types (4 and 5 instead of 0 and 1). Example: "Color"
// gives type 6, kind 2. An unlisted style returns false with valueKind reset to 0 and propertyType
// untouched.
bool AttributeSheet::RowKind(const clsAttribute& a, int& propertyType, int& valueKind) {
    const QString& style = a.Style;
    const bool defaults = !a.Defaults.isEmpty();
    valueKind = 0;
    if (style == u"Text")
        propertyType = defaults ? 4 : 0;
    else if (style == u"Number")
        propertyType = defaults ? 5 : 1;
    else if (style == u"Font")
        propertyType = 10;
    else if (style == u"Style")
        propertyType = 11;
    else if (style == u"Color")
        propertyType = 6, valueKind = 2;
    else if (style == u"RelativeFile")
        propertyType = 2, valueKind = 1;
    else if (style == u"URL")
        propertyType = 9, valueKind = 1;
    else if (style == u"Flag")
        propertyType = 8, valueKind = 3;
    else
        return false;
    return true;
}

void AttributeSheet::walkRows(const clsTag& tag, const TagValues& values, const RowVisitor& visit) const {
    // Each category scans all of the tag's attribute ids, so rows come out grouped in kCategories
    // order; an id with no definition, a category outside the list or a style with no row is
    // skipped.
    for (const char* category : kCategories) {
        const QString name = QString::fromLatin1(category);
        for (const QString& id : tag.Attributes.Items()) {
            const clsAttribute* a = m_tags.AttributeDefinitions.Item(id);
            int type = 0;
            int kind = 0;
            if (!a || a->Category != name || !RowKind(*a, type, kind))
                continue;
            visit(type, *a, values.value(a->Name, kind));
        }
    }
    // Events follow all categories, each as a plain row (type 0, kind 0) whatever its style or
    // category.
    for (const QString& id : tag.Events.Items())
        if (const clsAttribute* a = m_tags.AttributeDefinitions.Item(id))
            visit(0, *a, values.value(a->Name, 0));
}

panes::RewrittenTag AttributeSheet::WriteIntoTag(const QString& tagName, const QString& tagText,
                                                 const QString& output, int entryOffset) const {
    QStringList rowNames;
    // Only row names are needed, so values come from an empty tag; an unknown tag name gives no
    // rows.
    if (const clsTag* tag = m_tags.TagDefinitions.Item(modMain::TrimBlanks(tagName)))
        walkRows(*tag, TagValues(QString()),
                 [&](int, const clsAttribute& a, const QString&) { rowNames << a.Name; });
    return panes::TagWithOutput(tagText, output, entryOffset, rowNames);
}

bool AttributeSheet::gridShown() const {
    return m_host.SidePaneView() == 1 || m_host.StandaloneShown();
}

void AttributeSheet::setCaptions(const QString& frameCaption) {
    m_host.SetFrameCaption(frameCaption);
    // The side pane's caption is copied from the frame caption as read back from the host.
    if (m_host.SidePaneView() == 1)
        m_host.SetSidePaneCaption(m_host.FrameCaption());
}

void AttributeSheet::RefreshAttributeSheet(const CaretTag& caret, bool Force) {
    const QString N = modMain::TrimBlanks(caret.CurrentTagName);
    const bool changed =
        Force || N != m_lastName || caret.TagStart != m_lastStart || caret.CurrentTag != m_lastText;
    // Doc types 0 and 4 get attribute rows; any other type only clears the grid and sets the plain
    // caption, and only when something changed.
    const bool html = caret.DocType == 0 || caret.DocType == 4;
    bool ranToEnd = true;
    if (!html) {
        if (changed) {
            mainwindow::StageSteps steps(m_report);
            if (m_host.SidePaneView() == 4)
                steps([&] { m_host.RedrawContextPage(); });
            steps([&] { m_grid.Clear(); });
            steps([&] { m_grid.Refresh(); });
            steps([&] { setCaptions(QStringLiteral("Attributes")); });
            ranToEnd = !steps.left();
        }
    } else if (changed) {
        // Only the tag's text changed (an edit in the grid or the editor): the caret stays on its attribute.
        const bool sameTag = !Force && N == m_lastName && caret.TagStart == m_lastStart;
        ranToEnd = rebuild(caret, N, sameTag);
    } else {
        // Unchanged tag: only the rows of the attribute at the caret and of the one just left are
        // refilled.
        refill(caret, N);
    }
    // When a step did not run, the last-seen values stay, so the next call sees a change and tries
    // again.
    if (!ranToEnd)
        return;
    m_lastName = N;
    m_lastStart = caret.TagStart;
    m_lastText = caret.CurrentTag;
}

// The context page is redrawn even when the grid is hidden, and a hidden grid is left as it was. A
// tag missing from the database leaves the grid empty, captioned with the untrimmed name plus "
// Attributes".
bool AttributeSheet::rebuild(const CaretTag& caret, const QString& N, bool sameTag) {
    mainwindow::StageSteps steps(m_report);
    if (m_host.SidePaneView() == 4)
        steps([&] { m_host.RedrawContextPage(); });
    if (!gridShown())
        return !steps.left();
    steps([&] { m_grid.Clear(); });
    const clsTag* tag = m_tags.TagDefinitions.Item(N);
    const QString caption = caret.CurrentTagName + QStringLiteral(" Attributes");
    if (!tag) {
        steps([&] { m_grid.Clear(); });
        steps([&] { m_grid.Refresh(); });
        steps([&] { setCaptions(caption); });
        return !steps.left();
    }
    steps([&] { m_grid.SetTagName(N); });
    // The tag text is parsed once and shared by every row.
    const TagValues values(caret.CurrentTag);
    steps([&] {
        walkRows(*tag, values, [&](int type, const clsAttribute& a, const QString& value) {
            m_grid.Add(type, a.Name, a.Desc, a.Category, a.Defaults, value);
        });
    });
    steps([&] { m_grid.Refresh(); });
    // The selection is restored only for the same tag, by the upper-cased attribute name.
    if (sameTag && !caret.CurrentAttrName.isEmpty())
        steps([&] { m_grid.SetSelectedItem(caret.CurrentAttrName.toUpper()); });
    steps([&] { setCaptions(caption); });
    return !steps.left();
}

// Looks in attributes, then events, for the first id whose definition name matches
// case-insensitively, sets that row and stops; an attribute whose style has no row ends the search
// unchanged, and events are read with kind 0.
void AttributeSheet::refillOne(const clsTag& tag, const QString& name, const TagValues& values) {
    // The tag lists ids; an attribute's id may differ from its name (one name, several meanings).
    for (const KeyedTextList* ids : {&tag.Attributes, &tag.Events}) {
        for (const QString& id : ids->Items()) {
            const clsAttribute* a = m_tags.AttributeDefinitions.Item(id);
            if (!a || a->Name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            int type = 0;
            int kind = 0;
            if (ids == &tag.Attributes && !RowKind(*a, type, kind))
                return;
            m_grid.SetValue(a->Name, values.value(a->Name, kind));
            return;
        }
    }
}

void AttributeSheet::refill(const CaretTag& caret, const QString& N) {
    if (!gridShown())
        return;
    // Nothing to refill when the caret neither is on an attribute nor has just left one.
    if (caret.CurrentAttrName.isEmpty() && caret.OldCurrentAttrName.isEmpty())
        return;
    const clsTag* tag = m_tags.TagDefinitions.Item(N);
    mainwindow::StageSteps steps(m_report);
    const QString caption = caret.CurrentTagName + QStringLiteral(" Attributes");
    if (!tag) {
        steps([&] { m_grid.Clear(); });
        steps([&] { m_grid.Refresh(); });
        steps([&] { setCaptions(caption); });
        return;
    }
    steps([&] { m_grid.SetTagName(N); });
    const TagValues values(caret.CurrentTag);
    // A value that cannot be read leaves the row as it was.
    try {
        if (!caret.CurrentAttrName.isEmpty())
            refillOne(*tag, caret.CurrentAttrName, values);
        if (!caret.OldCurrentAttrName.isEmpty() && caret.OldCurrentAttrName != caret.CurrentAttrName)
            refillOne(*tag, caret.OldCurrentAttrName, values);
    } catch (...) {
    }
    // These steps run whether or not the refill above threw.
    steps([&] { m_grid.Refresh(); });
    // The selection always follows the current attribute name, even when that name is empty.
    steps([&] { m_grid.SetSelectedItem(caret.CurrentAttrName.toUpper()); });
    steps([&] { setCaptions(caption); });
}
