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
    Section section = Section::Outside;
    std::shared_ptr<clsTag> openTag;
    int line = 0;
    mainwindow::RepeatedRecords* repeated = nullptr;
};

QString value(const QString& tagText, const char* name) {
    QString text = tagText;
    return modMain::GetAttributeValue(QLatin1String(name), text, 0);
}

bool hasFlag(const QString& tagText, const char* name) {
    QString text = tagText;
    return !modMain::GetAttributeValue(QLatin1String(name), text, modMain::AttrStyleFlag).isEmpty();
}

QString eventsCategory() {
    const QString text = platform::LoadResString(1025);
    return text.isEmpty() ? QStringLiteral("Events") : text;
}

void addAttribute(TagDatabase& db, ReadState& state, const QString& tagText, bool isEvent) {
    auto definition = std::make_shared<clsAttribute>();
    definition->Name = value(tagText, "NAME");
    definition->Desc = value(tagText, "DESCRIPTION");
    definition->Category = isEvent ? eventsCategory() : value(tagText, "CATEGORY");
    definition->Style = value(tagText, "STYLE");
    definition->Defaults = value(tagText, "DEFAULTS");
    definition->Id = value(tagText, "ID").toUpper();
    if (definition->Id.isEmpty())
        definition->Id = definition->Name.toUpper();
    // A line with neither id nor name defines nothing that could be looked up.
    if (definition->Id.isEmpty())
        return;
    const QString key = definition->Id;
    if (!db.AttributeDefinitions.TryAdd(std::move(definition), key))
        state.repeated->Add(state.line, key);
}

void openTagDefinition(TagDatabase& db, ReadState& state, const QString& tagText) {
    auto tag = std::make_shared<clsTag>();
    tag->Name = value(tagText, "NAME").toUpper();
    tag->LongName = value(tagText, "LONGNAME");
    tag->Category = value(tagText, "CATEGORY");
    tag->Group = value(tagText, "GROUP");
    tag->Desc = value(tagText, "DESCRIPTION");
    tag->W3C = value(tagText, "W3C").toUpper();
    tag->IE = value(tagText, "IE").toUpper();
    tag->Netscape = value(tagText, "NETSCAPE").toUpper();
    if (hasFlag(tagText, "ENDTAGREQUIRED")) {
        tag->EndTag = true;
        tag->EndTagRequired = true;
    } else if (hasFlag(tagText, "ENDTAG")) {
        tag->EndTag = true;
    }
    // The list lines up to "/TAGDEF" belong to this record even when the
    // table refuses it as a repeat.
    state.openTag = tag;
    state.section = Section::TagDefinition;
    if (!db.TagDefinitions.TryAdd(tag, tag->Name))
        state.repeated->Add(state.line, tag->Name);
}

void addIds(clsTag& tag, const QString& tagText, bool events) {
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

void readLine(TagDatabase& db, ReadState& state, const QString& line) {
    QString tagText = line;
    QString name;
    QString attributes;
    bool isContainer = true;
    modMain::SplitTag(tagText, name, attributes, isContainer);
    switch (state.section) {
    case Section::Outside:
        if (name == QLatin1String("DEFAULTS"))
            state.section = Section::Attributes;
        else if (name == QLatin1String("TAGDEFS"))
            state.section = Section::Tags;
        break;
    case Section::Attributes:
        if (name == QLatin1String("/DEFAULTS"))
            state.section = Section::Outside;
        else
            addAttribute(db, state, tagText, name == QLatin1String("EVENT"));
        break;
    case Section::Tags:
        if (name == QLatin1String("TAGDEF"))
            openTagDefinition(db, state, tagText);
        else if (name == QLatin1String("/TAGDEFS"))
            state.section = Section::Outside;
        break;
    case Section::TagDefinition:
        if (name == QLatin1String("ATTRIBLIST"))
            addIds(*state.openTag, tagText, false);
        else if (name == QLatin1String("EVENTLIST"))
            addIds(*state.openTag, tagText, true);
        else if (name == QLatin1String("/TAGDEF"))
            state.section = Section::Tags;
        break;
    }
}

} // namespace

void TagDatabase::LoadTagDefinitions(const QString& path, const mainwindow::StepReporter& report) {
    TagDefinitions.Clear();
    AttributeDefinitions.Clear();
    QStringList lines;
    if (!mainwindow::RunStep(report, [&] { lines = mainwindow::ReadAnsiLines(path); }))
        return;
    mainwindow::RepeatedRecords repeated(path);
    ReadState state;
    state.repeated = &repeated;
    for (const QString& line : lines) {
        ++state.line;
        if (mainwindow::IsBlankLine(line))
            continue;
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
    for (const auto& tag : TagDefinitions) {
        if (tag->LongName == longName)
            return tag.get();
    }
    return nullptr;
}
