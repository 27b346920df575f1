/*
 * Reads the tag database into two keyed tables. Lines between DEFAULTS and /DEFAULTS become
 * attribute definitions, and each TAGDEF block inside TAGDEFS becomes a tag definition whose
 * ATTRIBLIST and EVENTLIST lines fill its id lists. readLine acts on a line according to the
 * section the reader is in and then moves the section with sectionAfter, which damageOf also uses
 * to check the whole file before it is read. Records refused as repeats are collected with their
 * line numbers and reported once at the end, and each line runs as a step whose reporter can end
 * the loop with what was read so far.
 */
#include "mainwindow/TagDatabase.h"

#include "core/TagText.h"
#include "mainwindow/AnsiTextFile.h"
#include "mainwindow/RepeatedRecords.h"
#include "platform/Resources.h"

#include <QStringList>
#include <memory>

namespace {

enum class Section { Outside, Attributes, Tags, TagDefinition };

// Reading one line at a time: where the reader stands, the tag definition
// that list lines go to (which may be a skipped repeat), the line's number
// and the records skipped so far.
struct ReadState {
    // Starts Outside; only a DEFAULTS or TAGDEFS line moves the reader into a section.
    Section section = Section::Outside;
    // Null until the first TAGDEF; it is set before the section moves into TagDefinition, the only
    // section that reads list lines.
    std::shared_ptr<clsTag> openTag;
    // The 1-based number of the line being read, blank lines included, for the repeat report.
    int line = 0;
    mainwindow::RepeatedRecords* repeated = nullptr;
};

// Works on a copy, so the lookup cannot change the caller's tag text.
QString value(const QString& tagText, const char* name) {
    QString text = tagText;
    return modMain::GetAttributeValue(QLatin1String(name), text, 0);
}

bool hasFlag(const QString& tagText, const char* name) {
    QString text = tagText;
    // A flag counts as set when the flag-style lookup returns anything non-empty.
    return !modMain::GetAttributeValue(QLatin1String(name), text, modMain::AttrStyleFlag).isEmpty();
}

QString eventsCategory() {
    const QString text = platform::LoadResString(1025);
    // Uses the string table's entry when it has one, otherwise the English word.
    return text.isEmpty() ? QStringLiteral("Events") : text;
}

void addAttribute(TagDatabase& db, ReadState& state, const QString& tagText, bool isEvent) {
    auto definition = std::make_shared<clsAttribute>();
    definition->Name = value(tagText, "NAME");
    definition->Desc = value(tagText, "DESCRIPTION");
    // EVENT lines always go into the events category, whatever CATEGORY they give.
    definition->Category = isEvent ? eventsCategory() : value(tagText, "CATEGORY");
    definition->Style = value(tagText, "STYLE");
    definition->Defaults = value(tagText, "DEFAULTS");
    // Ids are upper-cased, and a line without an ID falls back to its upper-cased name, so
    // NAME="onclick" is keyed ONCLICK.
    definition->Id = value(tagText, "ID").toUpper();
    if (definition->Id.isEmpty())
        definition->Id = definition->Name.toUpper();
    // A line with neither id nor name defines nothing that could be looked up.
    if (definition->Id.isEmpty())
        return;
    const QString key = definition->Id;
    // TryAdd keeps the first definition under a key; a later one is refused and noted with its
    // line number.
    if (!db.AttributeDefinitions.TryAdd(std::move(definition), key))
        state.repeated->Add(state.line, key);
}

void openTagDefinition(TagDatabase& db, ReadState& state, const QString& tagText) {
    auto tag = std::make_shared<clsTag>();
    // Upper-cased before it becomes the table's key.
    tag->Name = value(tagText, "NAME").toUpper();
    tag->LongName = value(tagText, "LONGNAME");
    tag->Category = value(tagText, "CATEGORY");
    tag->Group = value(tagText, "GROUP");
    tag->Desc = value(tagText, "DESCRIPTION");
    tag->W3C = value(tagText, "W3C").toUpper();
    tag->IE = value(tagText, "IE").toUpper();
    tag->Netscape = value(tagText, "NETSCAPE").toUpper();
    // ENDTAGREQUIRED sets both flags; a line with only ENDTAG gets an optional end tag.
    if (hasFlag(tagText, "ENDTAGREQUIRED")) {
        tag->EndTag = true;
        tag->EndTagRequired = true;
    } else if (hasFlag(tagText, "ENDTAG")) {
        tag->EndTag = true;
    }
    // The list lines up to "/TAGDEF" belong to this record even when the
    // table refuses it as a repeat.
    state.openTag = tag;
    if (!db.TagDefinitions.TryAdd(tag, tag->Name))
        state.repeated->Add(state.line, tag->Name);
}

void addIds(clsTag& tag, const QString& tagText, bool events) {
    // IDS="href | target|" gives HREF and TARGET: the pieces are split at each bar, trimmed, and
    // the empty last piece is dropped.
    const QStringList ids = value(tagText, "IDS").toUpper().split(QLatin1Char('|'));
    for (const QString& piece : ids) {
        const QString id = modMain::TrimBlanks(piece);
        if (id.isEmpty())
            continue;
        if (events)
            tag.AddEvent(id);
        else
            tag.AddAttribute(id);
    }
}

// The section a line leaves the reader in, as readLine moves.
Section sectionAfter(Section section, const QString& name) {
    switch (section) {
    case Section::Outside:
        // Only these section names move the reader; any other name leaves it where it is.
        return name == u"DEFAULTS" ? Section::Attributes : name == u"TAGDEFS" ? Section::Tags : section;
    case Section::Attributes:
        return name == u"/DEFAULTS" ? Section::Outside : section;
    case Section::Tags:
        return name == u"TAGDEF" ? Section::TagDefinition : name == u"/TAGDEFS" ? Section::Outside : section;
    case Section::TagDefinition:
        return name == u"/TAGDEF" ? Section::Tags : section;
    }
    return section;
}

void readLine(TagDatabase& db, ReadState& state, const QString& line) {
    QString tagText = line;
    const QString name = modMain::SplitTagName(tagText);
    switch (state.section) {
    case Section::Outside:
        break;
    case Section::Attributes:
        // Each tag in the section except the closing one defines an attribute, and EVENT lines are
        // marked as events.
        if (name != u"/DEFAULTS")
            addAttribute(db, state, tagText, name == u"EVENT");
        break;
    case Section::Tags:
        if (name == u"TAGDEF")
            openTagDefinition(db, state, tagText);
        break;
    case Section::TagDefinition:
        if (name == u"ATTRIBLIST")
            addIds(*state.openTag, tagText, false);
        else if (name == u"EVENTLIST")
            addIds(*state.openTag, tagText, true);
        break;
    }
    // The section moves only after the line is handled, so TAGDEF opens its record while the
    // reader is still in Tags, and /TAGDEF is read as a list line that matches nothing.
    state.section = sectionAfter(state.section, name);
}

QString damageOf(const QStringList& lines) {
    Section section = Section::Outside;
    bool sections = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimmed first, so a line indented with blanks still counts as a whole tag.
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // Between its section tags every line is one whole tag; free text
        // stands only outside them.
        if (section != Section::Outside && (!line.startsWith(u'<') || !line.endsWith(u'>')))
            return QStringLiteral("line %1 is no whole definition, as if cut short").arg(i + 1);
        QString tagText = line;
        const QString name = modMain::SplitTagName(tagText);
        section = sectionAfter(section, name);
        // The file counts as holding definitions once any line has moved the reader into a
        // section.
        sections = sections || section != Section::Outside;
    }
    return sections ? QString() : QStringLiteral("it holds no definitions");
}

} // namespace

modMain::DataFileKind TagDatabase::FileKind() {
    // The kind pairs its name with damageOf as its damage check.
    return {QStringLiteral("tag database"), damageOf};
}

void TagDatabase::LoadTagDefinitions(const QString& path, const mainwindow::StepReporter& report) {
    // Both tables are emptied first, so a load that fails at the open leaves them empty rather
    // than holding the previous file.
    TagDefinitions.Clear();
    AttributeDefinitions.Clear();
    QStringList lines;
    // When the open step fails and the reporter does not go on, the load ends here with both
    // tables empty.
    if (!mainwindow::RunStep(report, [&] { lines = modMain::ReadDataFileLines(path, FileKind()); }))
        return;
    mainwindow::RepeatedRecords repeated(path);
    ReadState state;
    state.repeated = &repeated;
    for (const QString& line : lines) {
        ++state.line;
        // The counter moves before blank lines are skipped, so they still count toward line
        // numbers.
        if (mainwindow::IsBlankLine(line))
            continue;
        // When a line's reporter answer ends the load, everything read before that line is kept
        // and the repeats are still reported.
        if (!mainwindow::RunStep(report, [&] { readLine(*this, state, line); }))
            break;
    }
    repeated.Report(report);
}

bool TagDatabase::LoadTagDefinitionsQuietly(const QString& path) {
    return mainwindow::LoadsQuietly(
        path, [&](const mainwindow::StepReporter& report) { LoadTagDefinitions(path, report); });
}

clsTag* TagDatabase::TagByLongName(const QString& longName) const {
    // A linear scan in file order, because the table is keyed by the short name and not the long
    // one.
    for (const auto& tag : TagDefinitions) {
        if (tag->LongName == longName)
            return tag.get();
    }
    return nullptr;
}
