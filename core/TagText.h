#pragma once

#include "core/TextHelpers.h"

#include <QString>
#include <algorithm>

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

// SplitTag for a reader that wants the name alone: TagText becomes the
// inside of the tag, and the name in upper case comes back.
QString SplitTagName(QString& TagText);

// The attribute part of a tag text, without the closing ">" or "/>".
QString GetTagAttributes(const QString& TagText);

// What a reader that walks one text's tags in order has learnt of it: the
// positions from which a double quote, a single quote and a ">" are known to
// be missing (-1: not known). Handed to every TagCloseAt of the walk, it keeps
// a page of many tags whose quotes are never closed from being searched to
// its end once a tag; a reader that changes the text starts a new one.
struct TagCloseMemo {
    qsizetype missingFrom[3] = {-1, -1, -1};
};

// The index of the ">" that ends the tag whose "<" is at `open`, or -1 when
// the text ends first: the first ">" outside a value opened by "=" and a
// quote (blanks between them allowed). A value whose quote is never closed
// hides nothing: the first ">" after `open` then ends the tag. `Text` is any
// text with size() and characters by index (a string view, a split text).
template <typename Text>
qsizetype TagCloseAt(const Text& text, qsizetype open, TagCloseMemo* memo = nullptr) {
    using Index = decltype(text.size());
    const qsizetype size = qsizetype(text.size());
    const auto at = [&text](qsizetype i) { return QChar(text[Index(i)]); };
    const auto missingFrom = [memo](QChar wanted) -> qsizetype* {
        if (!memo)
            return nullptr;
        return &memo->missingFrom[wanted == u'"' ? 0 : wanted == u'\'' ? 1 : 2];
    };
    const auto firstFrom = [&](QChar wanted, qsizetype from) {
        qsizetype* missing = missingFrom(wanted);
        const qsizetype until = missing && *missing >= 0 ? std::min(*missing, size) : size;
        for (qsizetype i = from; i < until; ++i) {
            if (at(i) == wanted)
                return i;
        }
        if (missing && (*missing < 0 || from < *missing))
            *missing = from;
        return qsizetype(-1);
    };
    // With no ">" left after the "<", no end can be found.
    if (const qsizetype* noEnd = missingFrom(u'>'); noEnd && *noEnd >= 0 && *noEnd <= open + 1)
        return -1;
    bool passedValues = false;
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
            passedValues = true;
        }
    }
    // Every character after the "<" was looked at: no ">" is left there.
    if (qsizetype* noEnd = missingFrom(u'>'); noEnd && !passedValues && (*noEnd < 0 || open + 1 < *noEnd))
        *noEnd = open + 1;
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
