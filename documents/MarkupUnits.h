#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <vector>

namespace design {

enum class UnitKind : quint8 { Char, StartTag, EndTag, Comment, Doctype };

// One piece of a page's markup as a browser reads it: a character of text
// (an entity or a line end counts as the one character it stands for), or a
// whole tag, comment or document-type declaration. Two units are the same
// markup when their keys are equal: tags and attributes compared without
// regard to case and quoting, text by the characters it decodes to.
struct MarkupUnit {
    quint64 key = 0;
    int begin = 0; // where it stands in the text
    int end = 0;
    UnitKind kind = UnitKind::Char;
};

struct TagAttribute {
    QString name;  // in lower case
    QString value; // decoded
    int begin = 0; // the attribute's span in the text, name to value
    int end = 0;
};

struct ParsedTag {
    QString name; // in lower case
    bool endTag = false;
    bool selfClosing = false;       // written with "/>"
    QList<TagAttribute> attributes; // the first of each name only, as a browser keeps them
    QList<TagAttribute> repeated;   // the later ones of a name, which a browser passes over
};

// The units of a page, in order.
std::vector<MarkupUnit> MarkupUnitsOf(QStringView text);
// A tag from its "<" to its ">"; the spans count from the tag's "<".
ParsedTag ParseTag(QStringView tag);
// Elements that have no end tag (br, img, ...); the name in lower case.
bool IsVoidElement(QStringView name);
// The character reference in text at text[at] == '&' as a browser reads it
// in text: its length and the one or two characters it stands for, or 0
// when the "&" stands for itself.
int CharacterReferenceAt(QStringView text, qsizetype at, char32_t& first, char32_t& second);
// An attribute's value as written (quotes left off) as a browser reads it:
// character references decoded ("a&amp;b.html" is "a&b.html"), line ends
// as LF. What a page's reference names is this, never the text as written.
QString AttributeValueAsRead(QStringView written);

} // namespace design
