/*
 * Colours HTML-like source for a rich-text box. ColorizeRTF keeps the RTF header, replaces the
 * colour table with one built from the current syntax scheme, and walks the body. Plain text gets
 * scheme entry 0's switch, and each tag, "<!--" comment or "<%" block gets its own entry's switch.
 * tag() colours one tag by the category TagCategory gives its upper-cased name, and switches
 * quoted values back to entry 0. The output is only as current as CurrentSyntaxScheme() at the
 * time of the call.
 */
#include "editor/RTFEditorStandIns.h"

#include "editor/SyntaxScheme.h"

namespace editor::standin {

// Matching is case-sensitive, so callers pass upper-case names. Any name not listed falls to 1,
// and names starting with "?" or "!" go to 8.
int TagCategory(const QString& n) {
    if (n == "A")
        return 2;
    if (n == "IMG")
        return 3;
    static const QStringList table{"TABLE", "TR",    "TH",    "TD",       "CAPTION",
                                   "THEAD", "TBODY", "TFOOT", "COLGROUP", "COL"};
    static const QStringList list{"UL", "OL", "MENU", "DIR", "LI", "DL", "DT", "DD"};
    static const QStringList form{"FORM", "INPUT", "TEXTAREA", "SELECT", "OPTION"};
    static const QStringList style{"STYLE", "SPAN", "DIV"};
    if (table.contains(n))
        return 4;
    if (list.contains(n))
        return 5;
    if (form.contains(n))
        return 6;
    if (style.contains(n))
        return 7;
    if (n.startsWith('?') || n.startsWith('!'))
        return 8;
    return 1;
}

static QString pre(int i) {
    return modMain::CurrentSyntaxScheme()[i].RTFPrefix;
}

static QString tag(const QString& t) {
    if (t.size() <= 1)
        return pre(1) + t;
    if (t[1] == '!' || t[1] == '?')
        return pre(8) + t;
    int e = t.size();
    // The name ends at the first blank, tab, ">" or CRLF; with none of these it runs to the tag's
    // end. For example, in "<a href="x">" e is 2 and the name is "A", which gives entry 2.
    for (int i = 1; i < t.size(); ++i) {
        if (t[i] == ' ' || t[i] == '>' || t[i] == '\t' ||
            (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) {
            e = i;
            break;
        }
    }
    QString name = t.mid(t[1] == '/' ? 2 : 1, e - (t[1] == '/' ? 2 : 1)).toUpper();
    const QString p = pre(TagCategory(name));
    // Includes the character at e, the blank or ">" that ended the name.
    QString out = p + t.left(e + 1);
    int done = e + 1;
    while (true) {
        const int q1 = t.indexOf('"', done);
        if (q1 < 0)
            break;
        int q2 = t.indexOf('"', q1 + 1);
        // An unclosed quote runs to just before a final ">", or else to the end.
        if (q2 < 0)
            q2 = t.endsWith('>') ? t.size() - 2 : t.size() - 1;
        // Continuing the example, this adds p + "href=" then pre(0) + "\"x\""; the trailing ">"
        // gets p again.
        out += p + t.mid(done, q1 - done) + pre(0) + t.mid(q1, q2 - q1 + 1);
        done = q2 + 1;
    }
    return out + p + t.mid(done);
}

QString ColorizeRTF(const QString& Text, int DocType, bool) {
    if (Text.isEmpty())
        return {};
    QString header;
    int bodyStart;
    // The body starts after the first "}" following "{\colortbl ", or after the first "}}" when
    // there is no colour table.
    const int ct = Text.indexOf("{\\colortbl ");
    if (ct >= 0) {
        header = Text.left(ct);
        bodyStart = Text.indexOf('}', ct) + 1;
    } else {
        const int ft = Text.indexOf("}}");
        header = Text.left(ft + 2);
        bodyStart = ft + 2;
    }
    // The body drops everything from the last "}" onwards, which is re-added at the end.
    const QString body = Text.mid(bodyStart, Text.lastIndexOf('}') - bodyStart);
    QString out = header + "{\\colortbl";
    for (int i = 0; i < 13; ++i) {
        const int c = modMain::CurrentSyntaxScheme()[i].Color;
        // Color holds red in its low byte, so 8388608 gives red 0, green 0, blue 128.
        out += QString("\\red%1\\green%2\\blue%3;").arg(c & 255).arg((c >> 8) & 255).arg((c >> 16) & 255);
    }
    out += "}" + pre(0);
    // Other document types get no tag colouring, only entry 0's switch.
    if (DocType != 0 && DocType != 4)
        return out + pre(0) + body + "}";
    int done = 0;
    while (true) {
        const int p = body.indexOf('<', done);
        if (p < 0)
            break;
        out += pre(0) + body.mid(done, p - done);
        int end;
        if (DocType == 4 && body.mid(p, 2) == "<%") {
            const int f = body.indexOf("%>", p);
            end = f < 0 ? body.size() : f + 2;
            out += pre(12) + body.mid(p, end - p);
        } else if (body.mid(p, 4) == "<!--") {
            const int f = body.indexOf("-->", p);
            end = f < 0 ? body.size() : f + 3;
            out += pre(8) + body.mid(p, end - p);
        } else {
            const int g = body.indexOf('>', p);
            const int n = body.indexOf('<', p + 1);
            // A tag ends after its first ">" unless another "<" comes sooner, in which case it
            // stops before that "<"; with neither, it runs to the body's end.
            end = (g >= 0 && (n < 0 || g < n)) ? g + 1 : (n >= 0 ? n : body.size());
            out += tag(body.mid(p, end - p));
        }
        done = end;
    }
    return out + pre(0) + body.mid(done) + "}";
}

} // namespace editor::standin
