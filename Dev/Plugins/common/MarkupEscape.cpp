/*
 * Escapes typed text for markup and for script literals, building a new string character by
 * character. QuotedValue and AttributeValue build on Text, so each "&" is escaped before any
 * "&quot;" is added and no reference is escaped twice. ScriptLiteral works alone on backslashes,
 * quotes, line breaks and "</".
 */
#include "Dev/Plugins/common/MarkupEscape.h"

namespace MarkupEscape {

QString Text(const QString& text) {
    QString out;
    // Room for a few references beyond the text's own length; a longer result simply grows.
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

QString QuotedValue(const QString& value) {
    // Quotes are replaced after Text has run, so the "&" of each new "&quot;" is never turned into
    // "&amp;".
    return Text(value).replace(u'"', QStringLiteral("&quot;"));
}

QString AttributeValue(const QString& value) {
    // An empty value gets quotes, since "=" followed by nothing would give no value at all.
    const bool needsQuotes =
        value.isEmpty() || std::any_of(value.begin(), value.end(), [](QChar c) {
            return c.isSpace() || c == u'"' || c == u'\'' || c == u'<' || c == u'>' || c == u'=';
        });
    return needsQuotes ? u'"' + QuotedValue(value) + u'"' : Text(value);
}

QString ScriptLiteral(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' || c == u'"' || c == u'\'') {
            out += u'\\';
            out += c;
        } else if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("\\n");
            // CR LF becomes a single "\n": "a\r\nb" gives a\nb, not a\n\nb.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'/' && i > 0 && text[i - 1] == u'<') {
            out += QStringLiteral("\\/");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace MarkupEscape
