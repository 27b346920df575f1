#include "projects/shared/TQTagSearch.h"

#include "core/TagText.h"

namespace modMain {

namespace {

char16_t unitAt(QStringView text, qsizetype i) {
    return text[i].unicode();
}

char16_t unitAt(QByteArrayView bytes, qsizetype i) {
    return uchar(bytes[i]);
}

// A page holds a "<" for every tag but seldom a TQ tag: looking for the "<"
// alone is far quicker than a search that folds the case of every
// character. Only "t" and "T" fold to "t", and the same for "q".
template <typename View> qsizetype nextTag(View text, qsizetype from) {
    for (qsizetype open = text.indexOf('<', from); open >= 0 && open + 3 < text.size();
         open = text.indexOf('<', open + 1))
        if ((unitAt(text, open + 1) | 0x20) == u't' && (unitAt(text, open + 2) | 0x20) == u'q' &&
            unitAt(text, open + 3) == u' ')
            return open;
    return -1;
}

// The character a reference at `at` ("&...;") stands for, and its length;
// 0 when no reference the decoder knows stands there.
std::pair<char32_t, qsizetype> referenceAt(const QString& value, qsizetype at) {
    static const std::pair<const char*, char32_t> named[] = {
        {"&quot;", u'"'}, {"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&apos;", u'\''}};
    for (const auto& [name, character] : named)
        if (QStringView(value).mid(at).startsWith(QLatin1String(name), Qt::CaseInsensitive))
            return {character, qsizetype(qstrlen(name))};
    if (!QStringView(value).mid(at).startsWith(u"&#"))
        return {0, 0};
    const qsizetype end = value.indexOf(u';', at);
    const bool hex = at + 2 < value.size() && (value[at + 2] == u'x' || value[at + 2] == u'X');
    const qsizetype digits = at + (hex ? 3 : 2);
    bool ok = false;
    const uint code =
        end > digits ? QStringView(value).mid(digits, end - digits).toUInt(&ok, hex ? 16 : 10) : 0;
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {0, 0};
    return {char32_t(code), end + 1 - at};
}

QString decodedValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size();) {
        const auto [character, length] =
            value[i] == u'&' ? referenceAt(value, i) : std::pair<char32_t, qsizetype>{0, 0};
        if (length == 0) {
            out += value[i++];
            continue;
        }
        out += QString::fromUcs4(&character, 1);
        i += length;
    }
    return out;
}

QString attributeOf(const QString& tag, const char* name) {
    QString text = tag;
    return GetAttributeValue(QLatin1String(name), text, 0);
}

} // namespace

QString InsertedFileOf(const QString& tag) {
    return decodedValue(attributeOf(tag, "FILE"));
}

QStringList InsertedFilesIn(const QString& text) {
    QStringList files;
    TagCloseMemo memo;
    for (qsizetype open = NextTQTag(text, 0); open >= 0; open = NextTQTag(text, open + 1)) {
        const qsizetype close = TagCloseAt(QStringView(text), open, &memo);
        if (close < 0)
            break;
        const QString tag = text.mid(open, close - open + 1);
        if (attributeOf(tag, "CONTENT").compare(QLatin1String("InsertFile"), Qt::CaseInsensitive) == 0)
            files << InsertedFileOf(tag);
    }
    return files;
}

qsizetype NextTQTag(QStringView text, qsizetype from) {
    return nextTag(text, from);
}

bool HoldsTQTag(QByteArrayView bytes) {
    return nextTag(bytes, 0) >= 0;
}

} // namespace modMain
