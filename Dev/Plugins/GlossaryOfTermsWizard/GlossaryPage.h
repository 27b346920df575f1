#pragma once

#include <QList>
#include <QString>

// One row of the glossary: a term (beginning with a letter A to Z in either
// case) and its definition, both trimmed.
struct GlossaryEntry {
    QString term;
    QString definition;
};

namespace GlossaryPage {

// Why a term and definition as typed cannot be added ("" when they can):
// an empty term, an empty definition, or a term whose first character is
// no letter from A to Z.
QString AddRefusal(const QString& typedTerm, const QString& typedDefinition);

// The order of the list: ascending, letters compared without regard to
// case, by one ordinal comparison whatever the locale. Negative, 0 or
// positive as a comes before, with or after b.
int CompareTerms(const QString& a, const QString& b);

// The place a new term takes among terms in list order: after every term
// that does not come after it.
qsizetype InsertionIndex(const QList<GlossaryEntry>& rows, const QString& term);

// The whole page: the letter index at top and bottom and one section per
// letter A to Z with its terms in list order. CR LF line ends, none after
// "</HTML>". Terms and definitions are text: the page shows them as typed,
// and nothing in them can start a tag or a comment or end an attribute.
QString Build(const QList<GlossaryEntry>& rows);

} // namespace GlossaryPage
