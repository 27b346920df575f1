/*
 * Checks, orders and renders glossary entries as one HTML page. Callers use AddRefusal and
 * InsertionIndex before an entry joins the list, so the list stays sorted without regard to case.
 * Build walks the letters A to Z and scans the whole list for each one, so each section keeps the
 * list's order. Terms and definitions pass through MarkupEscape on the way out.
 */
#include "Dev/Plugins/GlossaryOfTermsWizard/GlossaryPage.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "platform/VbConvert.h"

#include <QStringList>

namespace GlossaryPage {

namespace {

// An empty term gives a null character that matches no letter; otherwise "apple" gives 'A'.
QChar letterOf(const QString& term) {
    return term.isEmpty() ? QChar() : term[0].toUpper();
}

void indexLines(QStringList& lines) {
    // Emits 26 links, one to each section's Letter anchor.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        lines << QStringLiteral("<A HREF=\"#Letter%1\">%1</A>").arg(QLatin1Char(letter));
}

// Every letter gets a section, even one with no terms; it then holds an empty definition list.
void section(QStringList& lines, QChar letter, const QList<GlossaryEntry>& rows) {
    lines << QStringLiteral("<!-- Letter %1 Terms -->").arg(letter)
          << QStringLiteral("<H1><A NAME=\"Letter%1\">%1</A></H1>").arg(letter) << QStringLiteral("<DL>");
    for (const GlossaryEntry& row : rows) {
        // Rows whose first letter differs belong to another section's pass.
        if (letterOf(row.term) != letter)
            continue;
        // The term serves both as the anchor name, escaped for a quoted value, and as the shown
        // text, escaped as text.
        lines << QStringLiteral("\t<DT><B><A NAME=\"") + MarkupEscape::QuotedValue(row.term) +
                     QStringLiteral("\">") + MarkupEscape::Text(row.term) + QStringLiteral("</A></B>")
              << QStringLiteral("\t<DD>") + MarkupEscape::Text(row.definition);
    }
    lines << QStringLiteral("</DL>")
          << QStringLiteral("<FONT SIZE=-1><A HREF=\"#TopofDoc\">Return to Top</A></FONT><HR>") << QString();
}

} // namespace

QString AddRefusal(const QString& typedTerm, const QString& typedDefinition) {
    const QString term = platform::VbTrim(typedTerm);
    if (term.isEmpty())
        return QStringLiteral("Please enter a term first.");
    if (platform::VbTrim(typedDefinition).isEmpty())
        return QStringLiteral("Please enter a definition first.");
    const QChar first = letterOf(term);
    // The check runs after upper-casing, so "zebra" passes while "1st" and any letter outside A to
    // Z are refused.
    if (first < u'A' || first > u'Z')
        return QStringLiteral("Please enter a term beginning with a letter.");
    return QString();
}

int CompareTerms(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

qsizetype InsertionIndex(const QList<GlossaryEntry>& rows, const QString& term) {
    qsizetype index = 0;
    // Stops at the first term that sorts after the new one, so equal terms keep their adding
    // order. For rows "Apple", "Cat" and the term "bat", "Apple" compares at or below it and "Cat"
    // above it, which gives index 1.
    while (index < rows.size() && CompareTerms(rows[index].term, term) <= 0)
        ++index;
    return index;
}

QString Build(const QList<GlossaryEntry>& rows) {
    QStringList lines{QStringLiteral("<HTML>"),
                      QStringLiteral("<HEAD>"),
                      QStringLiteral("\t<TITLE>Glossary of Terms</TITLE>"),
                      QStringLiteral("</HEAD>"),
                      QStringLiteral("<BODY>"),
                      QString(),
                      QStringLiteral("<H1><A NAME=\"TopofDoc\">Glossary of Terms</A></H1>")};
    indexLines(lines);
    lines << QStringLiteral("<HR>") << QString();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        section(lines, QLatin1Char(letter), rows);
    indexLines(lines);
    lines << QString() << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    // Joining puts CR LF between lines but none after the last.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace GlossaryPage
