/*
 * Fits the page-encoding functions to the TextEscapes interface for HTML numeric character
 * references; each method forwards to its counterpart or returns fixed wording for messages.
 */
#include "core/PageReferences.h"

#include "core/PageEncoding.h"

namespace modMain {

const PageReferences& PageReferences::Instance() {
    // A function-local static: built once on the first call, shared by every caller, and kept
    // until the program exits.
    static const PageReferences references;
    return references;
}

qsizetype PageReferences::FirstUnescapedAt(QStringView text, const Unheld& unheld) const {
    return FirstUnreferencedAt(text, unheld);
}

QString PageReferences::Escaped(QStringView text, const Unheld& unheld) const {
    return WithReferences(text, unheld);
}

QString PageReferences::DeclaredLabel(QStringView text) const {
    return DeclaredLabelIn(text);
}

QString PageReferences::WhereUnread() const {
    return QStringLiteral("in a script, a style sheet or a comment");
}

QString PageReferences::EscapeName() const {
    return QStringLiteral("a character reference");
}

} // namespace modMain
