/*
 * Reads the STYLEDEF lines of "style.dat" into StyleDefinition rows and adds them to a
 * PropertySheet. LoadStyleDefinitions hands ReadDataFileLines the path and the file kind, whose
 * check returns a message for the first line that is no whole tag. It then keeps the rows whose
 * STYLE maps to a grid property type. Read errors go to the error reporter, and the grid is left
 * as it was.
 */
#include "Dev/TQStyleEditor/StyleDefinitions.h"

#include "controls/PropertySheet.h"
#include "core/ErrorReporter.h"
#include "core/ProgramPath.h"
#include "core/TagText.h"
#include "platform/Resources.h"

namespace styleeditor {

namespace {

// Property types of the grid's rows.
constexpr int kFreeText = 0;
// The codes handed to PropertySheet::Add as each row's type.
constexpr int kChoice = 4;
constexpr int kColor = 6;
constexpr int kUrl = 9;
constexpr int kFont = 10;

int propertyType(const QString& style, const QString& defaults) {
    // A "Text" property with a DEFAULTS list becomes a choice row, and one without becomes free
    // text. A STYLE matching none of these, in exact case, gives -1.
    if (style == QLatin1String("Text"))
        return defaults.isEmpty() ? kFreeText : kChoice;
    if (style == QLatin1String("URL"))
        return kUrl;
    if (style == QLatin1String("Color"))
        return kColor;
    if (style == QLatin1String("Font"))
        return kFont;
    return -1;
}

QString attribute(const char* name, const QString& attributes) {
    // GetAttributeValue is given a local copy, so attributes stays as it was whatever the call
    // does with its string.
    QString text = attributes;
    return modMain::GetAttributeValue(QLatin1String(name), text, 0);
}

} // namespace

QList<StyleDefinition> ReadStyleDefinitions(const QStringList& lines) {
    QList<StyleDefinition> rows;
    for (const QString& line : lines) {
        // Blank lines are skipped before SplitTag sees them.
        if (line.trimmed().isEmpty())
            continue;
        QString tag = line;
        QString name;
        QString attributes;
        bool container = true;
        modMain::SplitTag(tag, name, attributes, container);
        if (name != QLatin1String("STYLEDEF"))
            continue;
        StyleDefinition row;
        row.name = attribute("NAME", attributes);
        row.category = attribute("CATEGORY", attributes);
        const QString style = attribute("STYLE", attributes);
        row.defaults = attribute("DEFAULTS", attributes);
        row.description = attribute("DESCRIPTION", attributes);
        row.propertyType = propertyType(style, row.defaults);
        // Rows whose STYLE gave -1 are dropped; the others keep file order.
        if (row.propertyType >= 0)
            rows.append(row);
    }
    return rows;
}

modMain::DataFileKind StyleDefinitionsFileKind() {
    return {QStringLiteral("style property file"), [](const QStringList& lines) {
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    const QString line = lines[i].trimmed();
                    if (line.isEmpty())
                        continue;
                    QString tag = line;
                    if (!line.startsWith(u'<') || !line.endsWith(u'>') ||
                        modMain::SplitTagName(tag) != QLatin1String("STYLEDEF") ||
                        attribute("NAME", tag).isEmpty())
                        return QStringLiteral("line %1 is no whole property").arg(i + 1);
                }
                return QString();
            }};
}

QString StyleDefinitionsPath() {
    // Nothing here adds a slash between the parts; the resource string lies between the program
    // path and the file name.
    return modMain::ProgramPath() + platform::LoadResString(1001, platform::Program::TQStyleEditor) +
           QStringLiteral("style.dat");
}

bool LoadStyleDefinitions(PropertySheet& sheet) {
    QStringList lines;
    try {
        // A read failure arrives as a VbError. It is set into Err, reported, and then cleared so
        // that later code does not find it.
        lines = modMain::ReadDataFileLines(StyleDefinitionsPath(), StyleDefinitionsFileKind());
    } catch (const platform::VbError& error) {
        modMain::Err().Set(error);
        modMain::ReportError();
        modMain::Err().Clear();
        return false;
    }
    // Rows are added after whatever the sheet holds, in file order.
    for (const StyleDefinition& row : ReadStyleDefinitions(lines))
        sheet.Add(row.propertyType, row.name, row.description, row.category, row.defaults);
    return true;
}

} // namespace styleeditor
