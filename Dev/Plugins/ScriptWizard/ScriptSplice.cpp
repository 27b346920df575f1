#include "Dev/Plugins/ScriptWizard/ScriptSplice.h"

#include "core/TagText.h"

#include <QList>
#include <algorithm>

namespace ScriptSplice {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// 1-based position of the first occurrence at or after `from` (1-based), 0 for none.
qsizetype find(const QString& page, QLatin1StringView what, qsizetype from = 1) {
    return page.indexOf(what, from - 1, Qt::CaseInsensitive) + 1;
}

QString lines(const QStringList& markup) {
    QString text;
    for (const QString& line : markup)
        text += line + kCrLf;
    return text;
}

// One attribute of a tag text: where its name and its value stand (the
// value with its quotes), and the quote, if any.
struct Attribute {
    qsizetype name = 0, nameEnd = 0, value = 0, valueEnd = 0;
    QChar quote;
};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f';
}

// The attributes of a tag text, from `from` (after the tag's name, or the
// start of a bare attribute text) to its end or its closing ">".
QList<Attribute> attributesOf(const QString& text, qsizetype from) {
    QList<Attribute> found;
    qsizetype i = from;
    const qsizetype size = text.size();
    for (;;) {
        while (i < size && (isBlank(text[i]) || text[i] == u'/'))
            ++i;
        if (i >= size || text[i] == u'>')
            return found;
        Attribute a;
        a.name = i;
        while (i < size && !isBlank(text[i]) && text[i] != u'=' && text[i] != u'>')
            ++i;
        a.nameEnd = i;
        qsizetype eq = i;
        while (eq < size && isBlank(text[eq]))
            ++eq;
        a.value = a.valueEnd = i;
        if (eq < size && text[eq] == u'=') {
            i = eq + 1;
            while (i < size && isBlank(text[i]))
                ++i;
            a.value = i;
            if (i < size && (text[i] == u'"' || text[i] == u'\'')) {
                a.quote = text[i];
                const qsizetype close = text.indexOf(a.quote, i + 1);
                i = close < 0 ? size : close + 1;
            } else {
                while (i < size && !isBlank(text[i]) && text[i] != u'>')
                    ++i;
            }
            a.valueEnd = i;
        }
        found << a;
    }
}

QStringView nameOf(const QString& text, const Attribute& a) {
    return QStringView(text).mid(a.name, a.nameEnd - a.name);
}

// The value as written between its quotes (or bare).
QString rawValueOf(const QString& text, const Attribute& a) {
    QString value = text.mid(a.value, a.valueEnd - a.value);
    if (!a.quote.isNull()) {
        value.remove(0, 1);
        if (value.endsWith(a.quote))
            value.chop(1);
    }
    return value;
}

QStringList statementsOf(const QString& script) {
    QStringList statements;
    for (const QString& piece : script.split(u';'))
        if (!piece.trimmed().isEmpty())
            statements << piece.trimmed();
    return statements;
}

// Two scripts of one event attribute, the tag's own first, as one value
// written between `quote`s; a script whose statements the tag's own already
// runs is not run twice.
QString joinedScripts(const QString& own, const QString& added, QChar quote) {
    QString second = added.trimmed();
    // The added script comes written for double quotes.
    if (quote == u'\'')
        second.replace(u'\'', QStringLiteral("&#39;"));
    const QStringList ownStatements = statementsOf(own);
    const QStringList addedStatements = statementsOf(second);
    if (std::all_of(addedStatements.begin(), addedStatements.end(),
                    [&](const QString& s) { return ownStatements.contains(s); }))
        return own;
    QString first = own.trimmed();
    if (!first.isEmpty() && !first.endsWith(u';'))
        first += u';';
    return first.isEmpty() ? second : first + u' ' + second;
}

bool isEvent(QStringView name) {
    return name.size() > 2 && name.left(2).compare(u"on", Qt::CaseInsensitive) == 0;
}

// The BODY tag with the attributes added: an event the tag already handles
// gets the added script after its own; the others go before its ">".
QString withAttributes(const QString& tag, const QString& added) {
    QString result = tag;
    QString appended;
    qsizetype nameEnd = 1;
    while (nameEnd < tag.size() && !isBlank(tag[nameEnd]) && tag[nameEnd] != u'>')
        ++nameEnd;
    const QList<Attribute> own = attributesOf(tag, nameEnd);
    // Changes are made from the end of the tag backwards, so that the
    // places of the earlier attributes still hold.
    QList<std::pair<Attribute, QString>> merged;
    for (const Attribute& a : attributesOf(added, 0)) {
        const QStringView name = nameOf(added, a);
        const auto same = std::find_if(own.begin(), own.end(), [&](const Attribute& o) {
            return nameOf(tag, o).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!isEvent(name) || same == own.end()) {
            appended += u' ' + added.mid(a.name, a.valueEnd - a.name);
            continue;
        }
        // A bare name (an empty script) gets its "=" and the value.
        const QString equals = same->value == same->nameEnd ? QStringLiteral("=") : QString();
        const QChar quote = same->quote.isNull() ? QChar(u'"') : same->quote;
        merged.append(
            {*same,
             equals + quote + joinedScripts(rawValueOf(tag, *same), rawValueOf(added, a), quote) + quote});
    }
    std::sort(merged.begin(), merged.end(),
              [](const auto& a, const auto& b) { return a.first.value > b.first.value; });
    for (const auto& [attribute, value] : merged)
        result.replace(attribute.value, attribute.valueEnd - attribute.value, value);
    const qsizetype close = result.endsWith(u'>') ? result.size() - 1 : result.size();
    return result.insert(close, appended);
}

PageEdit editOf(const QString& page, const Anchors& anchors, const BodyChange& change) {
    const qsizetype g = anchors.G, b = anchors.B;
    const QString tag = page.mid(b - 1, g - b + 1);
    switch (change.Kind) {
    case BodyChangeKind::Attributes:
        return {b - 1, tag.size(), withAttributes(tag, change.Attributes)};
    case BodyChangeKind::AttributesAndMarkup:
        return {b - 1, tag.size(), withAttributes(tag, change.Attributes) + kCrLf + lines(change.Markup)};
    case BodyChangeKind::MarkupAfter:
        return {g, 0, kCrLf + lines(change.Markup)};
    case BodyChangeKind::MarkupBefore:
        return {b - 1, 0, kCrLf + lines(change.Markup)};
    case BodyChangeKind::None:
        break;
    }
    return {};
}

} // namespace

Anchors Locate(const QString& page) {
    Anchors at;
    at.H = find(page, QLatin1StringView("</HEAD"));
    if (at.H == 0) {
        if (const qsizetype head = find(page, QLatin1StringView("<HEAD")); head > 0) {
            const qsizetype close = find(page, QLatin1StringView(">"), head);
            at.H = close > 0 ? close + 1 : 0;
        }
    }
    at.B = find(page, QLatin1StringView("<BODY"));
    at.G = at.B > 0 ? modMain::TagCloseAt(QStringView(page), at.B - 1) + 1 : 0;
    return at;
}

QString ScriptBlock(const QStringList& effectLines) {
    return QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\"><!-- Hide from old browsers\r\n") +
           lines(effectLines) + QStringLiteral("// --></SCRIPT>\r\n");
}

PageEdit SpliceEdit(const QString& page, const Anchors& anchors, const BodyChange& change,
                    const QString& block) {
    // The block goes in ahead of a BODY change at the same place.
    QList<PageEdit> edits{{anchors.H - 1, 0, block}};
    if (change.Kind != BodyChangeKind::None)
        edits.append(editOf(page, anchors, change));
    return PageEdit::Spanning(page, std::move(edits));
}

QString Splice(const QString& page, const Anchors& anchors, const BodyChange& change, const QString& block) {
    return SpliceEdit(page, anchors, change, block).AppliedTo(page);
}

} // namespace ScriptSplice
