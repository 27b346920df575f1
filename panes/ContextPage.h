#pragma once

#include <QString>

class PageCanvas;
class TagDatabase;

// The Context Information page of the side pane: what lies at the source
// editor's caret, drawn afresh on every paint. For a tag (or a declaration)
// the tag's name, long name, description with its end-tag rule, attributes
// and browser support from the tag database; for any other text a short
// description of the kind of block, with the product name and version
// written upward along the right edge. The page keeps no state.
namespace panes {

struct ContextPageInput {
    int width = 0;
    int height = 0;
    int context = 0; // the caret context: 0 text, 1 tag, 2 declaration, 4 comment, 8 STYLE, 16 SCRIPT, 32 ASP
    QString currentTagName; // upper case, an end tag with its "/"
    int docType = 0;        // 2 is a Perl/CGI script
    const TagDatabase* tags = nullptr;
    int versionMajor = 0;
    int versionMinor = 0;
};

// Draws the whole page on the canvas and leaves it at 8 points regular.
void PaintContextPage(PageCanvas& canvas, const ContextPageInput& in);

} // namespace panes
