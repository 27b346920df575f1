#include "core/TagAttributes.h"

namespace modMain {

std::vector<TagAttributeSpan> TagAttributeSpans(QStringView tag) {
    const auto blank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
    };
    std::vector<TagAttributeSpan> found;
    qsizetype i = tag.startsWith(u"</") ? 2 : tag.startsWith(u'<') ? 1 : 0;
    while (i < tag.size() && !blank(tag[i]) && tag[i] != u'/' && tag[i] != u'>')
        ++i;
    for (;;) {
        while (i < tag.size() && (blank(tag[i]) || tag[i] == u'/'))
            ++i;
        if (i >= tag.size() || tag[i] == u'>')
            return found;
        TagAttributeSpan a;
        a.nameBegin = i++;
        while (i < tag.size() && !blank(tag[i]) && tag[i] != u'/' && tag[i] != u'>' && tag[i] != u'=')
            ++i;
        a.nameEnd = a.end = i;
        qsizetype j = i;
        while (j < tag.size() && blank(tag[j]))
            ++j;
        if (j < tag.size() && tag[j] == u'=') {
            i = j + 1;
            while (i < tag.size() && blank(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == u'"' || tag[i] == u'\'')) {
                a.quote = tag[i];
                const qsizetype close = tag.indexOf(a.quote, i + 1);
                a.valueBegin = i + 1;
                a.valueEnd = close < 0 ? tag.size() : close;
                i = close < 0 ? tag.size() : close + 1;
            } else {
                a.valueBegin = i;
                while (i < tag.size() && !blank(tag[i]) && tag[i] != u'>')
                    ++i;
                a.valueEnd = i;
            }
            a.end = i;
        }
        found.push_back(a);
    }
}

} // namespace modMain
