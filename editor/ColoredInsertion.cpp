/*
 * Picks the scheme entry for typed text and plans how an insertion inside a tag is rewritten.
 * ChooseTypingColor maps the caret's context to an entry. PlanTagRebuild turns the 1-based tag
 * bounds into a 0-based replacement range and builds the new text from the document.
 */
#include "editor/ColoredInsertion.h"

#include "editor/Colorizer.h"
#include "editor/SyntaxScheme.h"

#include <algorithm>

namespace editor {

namespace {

// Clamps both ends into the text and keeps `to` at or after `from`, so a reversed or out-of-range
// span yields an empty string.
QString slice(const platform::SplitText& text, int from, int to) {
    from = std::clamp(from, 0, static_cast<int>(text.size()));
    to = std::clamp(to, from, static_cast<int>(text.size()));
    return QString::fromStdU16String(text.copy(static_cast<std::size_t>(from), static_cast<std::size_t>(to)));
}

} // namespace

int ChooseTypingColor(const CaretContext& caret, int docKind, bool syntaxHighlighting, bool tagListShown,
                      bool listAttached) {
    if (docKind == DocText || !syntaxHighlighting)
        return SyntaxScheme::Text;
    switch (caret.context) {
    case CtxText:
        return SyntaxScheme::Text;
    case CtxDeclaration:
    case CtxComment:
    case CtxScriptBlock:
        return SyntaxScheme::Comments;
    case CtxStyleBlock:
        if (caret.subContext == SubStyleProperty)
            return SyntaxScheme::StyleSheetKeywords;
        if (caret.subContext == SubStyleValue)
            return SyntaxScheme::StyleSheetValues;
        return SyntaxScheme::Text;
    case CtxServerScript:
        return SyntaxScheme::ServerScript;
    default:
        break;
    }
    if (caret.subContext == SubQuotedValue)
        return SyntaxScheme::Text;
    // An open tag list, or no list at all, gives the generic tag entry; only otherwise is the
    // entry looked up by tag name.
    if (tagListShown || !listAttached)
        return SyntaxScheme::Tags;
    return modMain::TagCategory(caret.currentTagName);
}

TagRebuild PlanTagRebuild(const platform::SplitText& text, int selStart, int selLength,
                          const QString& inserted, int tagStart, int tagEnd, bool tagComplete) {
    TagRebuild plan;
    const int s = selStart;
    const int e = selStart + selLength;
    // An incomplete tag may still cover the position just past tagEnd.
    const int limit = tagComplete ? tagEnd : tagEnd + 1;
    plan.replaceStart = tagStart - 1;
    plan.piece = slice(text, tagStart - 1, s) + inserted;
    // For example, with tagStart 5, tagEnd 9, a selection at 6 of length 1 and "x" typed: piece is
    // text[4,6) + "x" + text[7,9), replacing 5 characters from 4, and the caret goes to 7.
    plan.wholeTag = e < limit;
    if (plan.wholeTag) {
        plan.piece += slice(text, e, tagEnd);
        plan.replaceLength = tagEnd - tagStart + 1;
    } else {
        plan.replaceLength = e - tagStart + 1;
    }
    plan.caretAfter = s + static_cast<int>(inserted.size());
    return plan;
}

} // namespace editor
