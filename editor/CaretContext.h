#pragma once

#include "platform/CrlfText.h"
#include "platform/TextMarks.h"

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// Document kinds the editor knows; any other value behaves as plain text.
enum DocKind : int { DocHtml = 0, DocText = 1, DocPerl = 2, DocStyleSheet = 3, DocAsp = 4 };

// What the caret stands in.
enum ContextCode : int {
    CtxText = 0,
    CtxTag = 1,
    CtxDeclaration = 2,
    CtxComment = 4,
    CtxStyleBlock = 8,
    CtxScriptBlock = 16,
    CtxServerScript = 32,
};

// Where inside a tag or a style-sheet block the caret stands.
enum SubContextCode : int {
    SubNone = 0,
    SubAttrName = 64,
    SubUnquotedValue = 128,
    SubQuotedValue = 256,
    SubStyleProperty = 512,
    SubStyleValue = 1024,
};

// Result of one caret analysis. Positions are 1-based in the CR-LF text;
// 0 means "none".
struct CaretContext {
    int context = CtxText;
    int subContext = SubNone;
    int tagStart = 0;
    int tagEnd = 0;
    QString currentTag;
    QString currentTagName;
    QString currentAttrName;
    bool currentTagComplete = false;
    // In text (context 0) of an HTML or ASP page: the block whose content
    // holds the caret, CtxScriptBlock or CtxStyleBlock; 0 for none. A "<"
    // there begins no tag but the block's end tag.
    int blockContent = 0;

    bool operator==(const CaretContext&) const = default;
};

// Works out what the caret stands in. `text` is the document with CR LF line
// breaks (as the text box keeps it, in two pieces), `caret` the selection start (0-based, the number of characters
// before the caret), `docKind` the document kind. Plain-text, Perl and
// style-sheet analyses leave `currentTagComplete` as it was, so the previous
// value comes in through `previousComplete`.
// `comments` and `blocks`, when given, hold where CommentMarkers() and
// BlockMarkers() occur in the text (kept by the text box), so a caret in a
// large page needs no walk back over the text to find the comment or the
// script or style block it may stand in.
CaretContext AnalyseCaret(const platform::SplitText& text, int caret, int docKind, bool previousComplete = false,
                          const platform::TextMarks* comments = nullptr,
                          const platform::TextMarks* blocks = nullptr);
// "<!--" and "-->", in that order.
const std::vector<std::u16string>& CommentMarkers();
// "<script", "</script", "<style" and "</style", in that order.
const std::vector<std::u16string>& BlockMarkers();

} // namespace editor
