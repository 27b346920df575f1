#include "tools/TextConversions.h"

#include "core/TagText.h"
#include "platform/VbConvert.h"

namespace tools {

QString SelectionToList(const QString& selection, int ordered, const modMain::RunProgress& progress) {
    if (ordered != 0 && ordered != 1)
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    const QString name = ordered == 1 ? QStringLiteral("OL") : QStringLiteral("UL");
    QString list = u'<' + name + u'>' + crlf;
    list.reserve(selection.size() + selection.size() / 8 + 32);
    // One pass over the lines: a whole page selected is listed in time that
    // grows in step with it.
    modMain::ProgressSteps steps(progress, selection.size());
    for (const QStringView line : QStringView(selection).tokenize(crlf)) {
        if (!steps.At(line.data() - selection.data()))
            return QString();
        const QString item = platform::VbTrim(line);
        if (!item.isEmpty())
            list += QStringLiteral("<LI>") + item + crlf;
    }
    // Added in place: the list is as long as the page.
    list += QStringLiteral("</") + name + u'>' + crlf;
    return list;
}

namespace {

// Where the piece that starts with the "<" at start ends (one past its last
// character), or -1 when it runs to the end of the text unclosed. An
// unclosed tag sets nextTag to the following "<" when there is one.
qsizetype pieceEnd(const QString& text, qsizetype start, qsizetype& nextTag) {
    nextTag = -1;
    const auto closedBy = [&](QLatin1StringView close) {
        const qsizetype found = text.indexOf(close, start);
        return found < 0 ? -1 : found + close.size();
    };
    if (QStringView(text).mid(start, 2) == u"<%")
        return closedBy(QLatin1StringView("%>"));
    if (QStringView(text).mid(start, 4) == u"<!--")
        return closedBy(QLatin1StringView("-->"));
    const qsizetype close = modMain::TagCloseAt(QStringView(text), start);
    const qsizetype next = text.indexOf(u'<', start + 1);
    if (close < 0) {
        nextTag = next;
        return -1;
    }
    return next >= 0 && next < close ? next : close + 1;
}

} // namespace

std::optional<QString> StripTags(const QString& text, const modMain::RunProgress& progress) {
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    modMain::ProgressSteps steps(progress, text.size());
    for (;;) {
        const qsizetype start = text.indexOf(u'<', done);
        if (start < 0)
            break;
        if (!steps.At(start))
            return std::nullopt;
        qsizetype nextTag = -1;
        const qsizetype end = pieceEnd(text, start, nextTag);
        result += QStringView(text).mid(done, start - done);
        if (end < 0) {
            if (nextTag >= 0)
                result += QStringView(text).mid(nextTag);
            return result;
        }
        done = end;
    }
    result += QStringView(text).mid(done);
    return result;
}

QString TextFileToPage(const QString& text) {
    return *TextFileToPage(text, {});
}

// The page is written into one string from its head on: a large file's page
// is never copied whole to put its skeleton round it.
std::optional<QString> TextFileToPage(const QString& text, const modMain::RunProgress& progress) {
    const QLatin1StringView head("<HTML>\r\n<HEAD>\r\n\t<TITLE>Document Title</TITLE>\r\n</HEAD>\r\n"
                                 "<BODY BGCOLOR=#FFFFFF>\r\n\r\n");
    const QLatin1StringView tail("\r\n\r\n</BODY>\r\n</HTML>");
    QString page;
    page.reserve(head.size() + text.size() + text.size() / 8 + tail.size());
    page += head;
    modMain::ProgressSteps steps(progress, text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!steps.At(i))
            return std::nullopt;
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&':
            page += QLatin1StringView("&amp;");
            break;
        case u'<':
            page += QLatin1StringView("&lt;");
            break;
        case u'>':
            page += QLatin1StringView("&gt;");
            break;
        case u'"':
            page += QLatin1StringView("&quot;");
            break;
        case u'\r':
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            [[fallthrough]];
        case u'\n':
            page += QLatin1StringView("<BR>\r\n");
            break;
        default:
            page += c;
        }
    }
    page += tail;
    return page;
}

} // namespace tools
