#include "Dev/Plugins/ScriptWizard/ScriptSplice.h"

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

// The change as the text that replaces `removed` characters from the
// 0-based index `at` of the page.
struct Edit {
    qsizetype at = 0;
    qsizetype removed = 0;
    QString text;
};

Edit editOf(const Anchors& anchors, const BodyChange& change) {
    const qsizetype g = anchors.G, b = anchors.B;
    switch (change.Kind) {
    case BodyChangeKind::Attributes:
        return {g - 1, 0, change.Attributes};
    case BodyChangeKind::AttributesAndMarkup:
        return {g - 1, 1, change.Attributes + kCrLf + lines(change.Markup)};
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
    at.G = at.B > 0 ? find(page, QLatin1StringView(">"), at.B) : 0;
    return at;
}

QString ScriptBlock(const QStringList& effectLines) {
    return QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\"><!-- Hide from old browsers\r\n") +
           lines(effectLines) + QStringLiteral("// --></SCRIPT>\r\n");
}

QString Splice(const QString& page, const Anchors& anchors, const BodyChange& change, const QString& block) {
    const Edit edit = editOf(anchors, change);
    qsizetype insertAt = anchors.H - 1;
    // Text behind the change moves by what the change adds.
    if (insertAt > edit.at)
        insertAt += edit.text.size() - edit.removed;
    QString changed;
    changed.reserve(page.size() + edit.text.size() + block.size());
    changed.append(QStringView(page).left(edit.at));
    changed.append(edit.text);
    changed.append(QStringView(page).mid(edit.at + edit.removed));
    changed.insert(insertAt, block);
    return changed;
}

} // namespace ScriptSplice
