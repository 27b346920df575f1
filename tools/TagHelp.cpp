/*
 * Turns a tag name from the editor or the Design view's status text into a help keyword and finds
 * the reference page for it. DesignStatusTagName cuts the status text down to the name,
 * HelpKeyword appends a title to it (from ownTitles first, else from longName), and
 * HelpPageForKeyword looks that keyword up in the folder's keywords.txt, falling back to
 * index.html.
 */
#include "tools/TagHelp.h"

#include <QFile>
#include <QHash>

namespace tools {

namespace {

// Topics of the reference whose titles are not the tag database's long names.
const QHash<QString, QString>& ownTitles() {
    // Each title carries its own leading " - ", since HelpKeyword appends it as it stands.
    static const QHash<QString, QString> titles{
        {QStringLiteral("DIV"), QStringLiteral(" - Generic Block-level Container")},
        {QStringLiteral("H1"), QStringLiteral(" - Level-one Heading")},
        {QStringLiteral("H2"), QStringLiteral(" - Level-two Heading")},
        {QStringLiteral("H3"), QStringLiteral(" - Level-three Heading")},
        {QStringLiteral("H4"), QStringLiteral(" - Level-four Heading")},
        {QStringLiteral("H5"), QStringLiteral(" - Level-five Heading")},
        {QStringLiteral("H6"), QStringLiteral(" - Level-six Heading")},
        {QStringLiteral("IMG"), QStringLiteral(" - Inline Image")},
        {QStringLiteral("LINK"), QStringLiteral(" - Document Relationship")},
        {QStringLiteral("NOFRAMES"), QStringLiteral(" - Frames Alternate Content")},
        {QStringLiteral("NOSCRIPT"), QStringLiteral(" - Non-script Content")},
        {QStringLiteral("OBJECT"), QStringLiteral(" - Embedded Object")},
        {QStringLiteral("OPTION"), QStringLiteral(" - Menu Option")},
        {QStringLiteral("SELECT"), QStringLiteral(" - Option Selector")},
        {QStringLiteral("SPAN"), QStringLiteral(" - Generic Inline Container")},
        {QStringLiteral("TEXTAREA"), QStringLiteral(" - Multi-line Text Input")},
    };
    return titles;
}

} // namespace

QString DesignStatusTagName(const QString& message) {
    const qsizetype open = message.indexOf(u'(');
    return (open < 0 ? message : message.left(open)).trimmed();
}

QString HelpKeyword(QString tagName, const std::function<QString(const QString&)>& longName) {
    if (tagName.startsWith(u'/'))
        tagName.remove(0, 1);
    QString keyword = tagName;
    // An entry of ownTitles wins over longName, and a tag with neither keeps the bare name; for
    // example, "/DIV" loses its "/" and becomes "DIV - Generic Block-level Container".
    if (const auto own = ownTitles().constFind(tagName); own != ownTitles().constEnd())
        keyword += *own;
    else if (const QString name = longName ? longName(tagName) : QString(); !name.isEmpty())
        keyword += QStringLiteral(" - ") + name;
    // A declaration's "!" is dropped only after the lookup, so ownTitles and longName are asked
    // with it still in place.
    if (keyword.startsWith(u'!'))
        keyword.remove(0, 1);
    return keyword;
}

QString HelpPageForKeyword(const QString& refsFolder, const QString& keyword) {
    QFile index(refsFolder + QStringLiteral("keywords.txt"));
    // An empty keyword, or an index that cannot be opened, goes straight to the index page.
    if (!keyword.isEmpty() && index.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!index.atEnd()) {
            const QString line = QString::fromUtf8(index.readLine()).trimmed();
            const qsizetype tab = line.indexOf(u'\t');
            // Lines without a tab, or with one at the very start, are skipped; the first line
            // whose part before the tab matches decides.
            if (tab > 0 && line.left(tab).compare(keyword, Qt::CaseInsensitive) == 0) {
                const QString page = line.mid(tab + 1);
                // The index names pages of its own folder only.
                if (!page.contains(u'/') && !page.contains(u'\\') && page != QLatin1String(".."))
                    return refsFolder + page;
            }
        }
    }
    return refsFolder + QStringLiteral("index.html");
}

} // namespace tools
