#pragma once

#include "core/TextHelpers.h"

#include <QString>

// Taking tag texts apart: the value of one attribute, the name and attribute
// part of a tag. The program's own data files are written as tags and are read
// with the same routines.
namespace modMain {

// The attribute style that marks a flag attribute (written as a bare name).
constexpr int AttrStyleFlag = 3;

// The value of AttrName in TagText: empty when it is not there, "[Specify]"
// for a flag attribute that is there. TagText comes back in normal form
// (blanks trimmed, line breaks and tabs as blanks, one blank in front) and,
// with Remove and the attribute found, without the attribute. A name matches
// only where it ends at a blank, "=", ">", "/" or the end of the text; a
// value in double or single quotes runs to the next quote of its kind, and an
// unquoted value stops before the ">" (or "/>") that closes the tag text.
QString GetAttributeValue(const QString& AttrName, QString& TagText, int AttrStyle, bool Remove = false);

// Splits the first tag of TagText: TagText becomes the inside of the tag,
// TagName its name in upper case, TagAttributes the text after the name, and
// IsContainer false for a tag closed by "/>". Without a "<" nothing changes.
void SplitTag(QString& TagText, QString& TagName, QString& TagAttributes, bool& IsContainer);

// The attribute part of a tag text, without the closing ">" or "/>".
QString GetTagAttributes(const QString& TagText);

// The index of the ">" that ends the tag whose "<" is at `open`, or -1 when
// the text ends first: the first ">" outside a value opened by "=" and a
// quote (blanks between them allowed). A value whose quote is never closed
// hides nothing: the first ">" after `open` then ends the tag. `Text` is any
// text with size() and characters by index (a string view, a split text).
template <typename Text> qsizetype TagCloseAt(const Text& text, qsizetype open) {
    using Index = decltype(text.size());
    const qsizetype size = qsizetype(text.size());
    const auto at = [&text](qsizetype i) { return QChar(text[Index(i)]); };
    const auto firstFrom = [&](QChar wanted, qsizetype from) {
        for (qsizetype i = from; i < size; ++i) {
            if (at(i) == wanted)
                return i;
        }
        return qsizetype(-1);
    };
    for (qsizetype i = open + 1; i < size; ++i) {
        const QChar c = at(i);
        if (c == u'>')
            return i;
        if (c != u'=')
            continue;
        qsizetype quote = i + 1;
        while (quote < size && (at(quote) == u' ' || at(quote) == u'\t' || at(quote) == u'\n' ||
                                at(quote) == u'\r' || at(quote) == u'\f'))
            ++quote;
        if (quote < size && (at(quote) == u'"' || at(quote) == u'\'')) {
            const qsizetype close = firstFrom(at(quote), quote + 1);
            if (close < 0)
                return firstFrom(u'>', open + 1);
            i = close;
        }
    }
    return -1;
}

// The text with the ASCII letters alone in upper (lower) case, as HTML folds
// tag and attribute names: "data-café" and "data-cafÉ" stay two names, and
// "ıd" never becomes "ID". Every position is that of the text itself.
inline QString AsciiUpper(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const QChar c : text)
        *d++ = c >= u'a' && c <= u'z' ? QChar(c.unicode() - 32) : c;
    return out;
}

inline QString AsciiLower(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const QChar c : text)
        *d++ = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
    return out;
}

// TrimBlanks (blanks only, both ends) comes from core/TextHelpers.h.

} // namespace modMain
