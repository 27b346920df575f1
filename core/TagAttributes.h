#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace modMain {

// One attribute of a tag's text: where its name stands, where its value
// stands between its quotes (or bare; valueBegin -1 for a name written
// without "="), its quote (null for none) and where the attribute ends, past
// a closing quote.
struct TagAttributeSpan {
    qsizetype nameBegin = 0;
    qsizetype nameEnd = 0;
    qsizetype valueBegin = -1;
    qsizetype valueEnd = -1;
    QChar quote;
    qsizetype end = 0;

    bool hasValue() const { return valueBegin >= 0; }
};

// The attributes of a tag's text in the order written, as HTML reads them.
// A text from "<" steps over the tag's name first; a text without one is
// attributes alone. A name starts after a blank, a "/" or a value and ends at
// a blank, a quote, "=", "<", ">", "/" or NUL; "=" may have blanks around it;
// names inside values are no attributes, and stray quoted text is stepped
// over. A value in either quote runs to the same quote and may hold ">"; one
// whose quote is never closed runs to the first ">" after it (or the end of
// the text); an unquoted value ends at a blank, ">" or NUL.
std::vector<TagAttributeSpan> TagAttributeSpans(QStringView tag);

// A tag's attributes looked up by name, ASCII letters folded as HTML folds
// them ("data-café" and "data-cafÉ" stay two names): the first one written
// of a name counts. It points into the tag's text, which must outlive it.
class TagAttributes {
public:
    explicit TagAttributes(QStringView tag) : m_tag(tag), m_spans(TagAttributeSpans(tag)) {}

    const std::vector<TagAttributeSpan>& spans() const { return m_spans; }
    const TagAttributeSpan* find(QStringView name) const;

    QStringView name(const TagAttributeSpan& a) const {
        return m_tag.mid(a.nameBegin, a.nameEnd - a.nameBegin);
    }
    // The value as it stands between its quotes; empty for a bare name.
    QStringView written(const TagAttributeSpan& a) const;
    // The value with its character references decoded.
    QString value(const TagAttributeSpan& a) const;
    // The value of the attribute of that name; empty when it is not there.
    QString value(QStringView name) const;

private:
    QStringView m_tag;
    std::vector<TagAttributeSpan> m_spans;
};

// Whether two attribute or tag names are one, ASCII letters folded.
bool SameMarkupName(QStringView a, QStringView b);

} // namespace modMain
