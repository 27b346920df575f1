#include "projects/shared/TQTagSearch.h"

#include "core/TagText.h"
#include "documents/MarkupUnits.h"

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

QString attributeOf(const QString& tag, const char* name) {
    QString text = tag;
    return GetAttributeValue(QLatin1String(name), text, 0);
}

} // namespace

QString InsertedFileOf(const QString& tag) {
    return design::AttributeValueAsRead(attributeOf(tag, "FILE"));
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
