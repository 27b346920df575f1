/*
 * Pulls attribute values and tag names out of tag text by plain string search. GetAttributeValue
 * first puts the text in a normal form with a leading blank, so FindAttribute can search
 * case-insensitively for " name=" or " name", then cuts the value out and may splice the attribute
 * away. SplitTag cuts out the first tag with TagCloseAt and splits its name from its attributes.
 */
#include "core/TagText.h"

namespace modMain {

namespace {

const QString kSpecify = QStringLiteral("[Specify]");

QString NormalForm(const QString& tagText) {
    QString normal = TrimBlanks(tagText);
    for (QChar& c : normal) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    // Example: "a\r\nb=1" becomes " a  b=1"; the leading blank lets an attribute at the start
    // match the needle.
    return u' ' + normal;
}

bool EndsName(const QString& text, qsizetype at) {
    if (at >= text.size())
        return true;
    const QChar c = text.at(at);
    return c == u' ' || c == u'=' || c == u'>' || c == u'/';
}

// Position just after the match of the attribute's name (and "=" when it has
// a value), or -1.
qsizetype FindAttribute(const QString& normal, const QString& attrName, bool flag) {
    const QString needle = u' ' + attrName + (flag ? QString() : QStringLiteral("="));
    qsizetype from = 0;
    while (true) {
        const qsizetype at = normal.indexOf(needle, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        const qsizetype after = at + needle.size();
        // A valued needle already ends in "=", so only a flag needs the check; " checkedx" is
        // passed over and the search resumes one past it.
        if (!flag || EndsName(normal, after))
            return after;
        from = at + 1;
    }
}

// The closing ">" (or "/>") of a tag text that an unquoted value ran into.
qsizetype TagCloserLength(const QString& value) {
    if (!value.endsWith(u'>'))
        return 0;
    // Example: "x/>" gives 2, "x>" gives 1, "x" gives 0.
    return value.size() > 1 && value.at(value.size() - 2) == u'/' ? 2 : 1;
}

} // namespace

QString GetAttributeValue(const QString& AttrName, QString& TagText, int AttrStyle, bool Remove) {
    const bool flag = AttrStyle == AttrStyleFlag;
    TagText = NormalForm(TagText);
    const qsizetype start = FindAttribute(TagText, AttrName, flag);
    if (start < 0)
        return QString();

    QString value;
    qsizetype valueEnd = start; // first character after the value (and its closing quote)
    // A value in single quotes may hold double quotes, and the other way round.
    if (!flag && start < TagText.size() && (TagText.at(start) == u'"' || TagText.at(start) == u'\'')) {
        const qsizetype close = TagText.indexOf(TagText.at(start), start + 1);
        // An unclosed quote takes the rest of the text as the value.
        value = TagText.mid(start + 1, close < 0 ? -1 : close - start - 1);
        valueEnd = close < 0 ? TagText.size() : close + 1;
    } else {
        qsizetype blank = TagText.indexOf(u' ', start);
        if (blank < 0)
            blank = TagText.size();
        value = TagText.mid(start, blank - start);
        // Only a value reaching the end of the text can hold the tag's closer, so "b=x/>" gives x.
        if (blank == TagText.size())
            value.chop(TagCloserLength(value));
        valueEnd = start + value.size();
    }

    if (Remove) {
        // The name starts past the blank and, when valued, the "=": removing a from " a=1 b=2"
        // gives nameStart 0 and TagText "b=2", without a leading blank.
        const qsizetype nameStart = start - AttrName.size() - (flag ? 1 : 2);
        TagText = TrimBlanks(TrimBlanks(TagText.left(nameStart)) + u' ' + TrimBlanks(TagText.mid(valueEnd)));
    }
    return flag ? kSpecify : value;
}

QString SplitTagName(QString& TagText) {
    QString name;
    QString attributes;
    bool isContainer = true;
    SplitTag(TagText, name, attributes, isContainer);
    return name;
}

void SplitTag(QString& TagText, QString& TagName, QString& TagAttributes, bool& IsContainer) {
    TagName.clear();
    TagAttributes.clear();
    IsContainer = true;
    const qsizetype open = TagText.indexOf(u'<');
    if (open < 0)
        return;
    const qsizetype close = TagCloseAt(QStringView(TagText), open);
    qsizetype end = close < 0 ? TagText.size() : close; // one past the tag's last character
    // A "/" right after "<" belongs to an end tag: "<br/>" gives IsContainer false, "</p>" keeps
    // it true.
    if (end - 1 > open + 1 && TagText.at(end - 1) == u'/') {
        IsContainer = false;
        --end;
    }
    TagText = TagText.mid(open + 1, end - open - 1);

    qsizetype nameEnd = TagText.size();
    qsizetype delimiterLength = 0;
    for (qsizetype i = 0; i < TagText.size(); ++i) {
        const QChar c = TagText.at(i);
        if (c == u' ' || c == u'\t') {
            nameEnd = i;
            delimiterLength = 1;
            break;
        }
        // A lone line feed does not end the name; a blank, a tab or CR LF does, and that delimiter
        // is left out of TagAttributes.
        if (c == u'\r' && i + 1 < TagText.size() && TagText.at(i + 1) == u'\n') {
            nameEnd = i;
            delimiterLength = 2;
            break;
        }
    }
    // toUpper folds every letter, not ASCII alone.
    TagName = TagText.left(nameEnd).toUpper();
    if (nameEnd < TagText.size())
        TagAttributes = TagText.mid(nameEnd + delimiterLength);
}

QString GetTagAttributes(const QString& TagText) {
    qsizetype at = -1;
    for (qsizetype i = 0; i < TagText.size(); ++i) {
        const QChar c = TagText.at(i);
        // Unlike SplitTag, a tab does not start the attribute part here.
        if (c == u' ' || c == u'\r' || c == u'\n') {
            at = i;
            break;
        }
    }
    if (at < 0)
        return QString();
    QString result = TrimBlanks(TagText.mid(at + 1));
    if (!result.isEmpty() && result.endsWith(u'>')) {
        result.chop(1);
        if (result.size() > 0 && result.endsWith(u'/'))
            result.chop(1);
    }
    return result;
}

} // namespace modMain
