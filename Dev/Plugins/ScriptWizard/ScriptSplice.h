#pragma once

#include "Dev/Plugins/common/PageEdit.h"

#include <QString>
#include <QStringList>

// Where the script wizard puts an effect in a page, and the splice itself.
// The page is searched as raw text, without regard to case: a tag name in a
// comment, a script or an attribute value counts like any other. The BODY tag
// ends at its first ">" outside a quoted value.
namespace ScriptSplice {

// Positions in the page, counted from 1; 0 when there is none.
struct Anchors {
    qsizetype H = 0; // where the script block goes: "</HEAD", or just after the HEAD start tag
    qsizetype B = 0; // the first "<BODY"
    qsizetype G = 0; // the ">" that ends the BODY tag
};

Anchors Locate(const QString& page);

// How an effect changes the BODY start tag or the markup beside it.
// An event attribute (onLoad, onUnload, ...) that the tag already has is not
// written twice, where a browser would run only the first: the new script
// is added to the end of the tag's own one, so both run.
enum class BodyChangeKind {
    None,                // the page's BODY stays as it is
    Attributes,          // attributes added to the tag
    AttributesAndMarkup, // attributes added to the tag (the text ends with its ">"), then one markup line
    MarkupAfter,         // markup lines after the tag
    MarkupBefore         // markup lines before "<BODY"
};

struct BodyChange {
    BodyChangeKind Kind = BodyChangeKind::None;
    QString Attributes;
    QStringList Markup;
};

// The effect's lines between the block's opening and closing lines, every
// line ended by CR LF.
QString ScriptBlock(const QStringList& lines);

// The BODY change and the block inserted at H as one edit of the page,
// from the first of them to the end of the last. The anchors must be those
// Locate gave for this page, with H set and with B or G set as the change
// needs.
PageEdit SpliceEdit(const QString& page, const Anchors& at, const BodyChange& change, const QString& block);

// The page with that edit made.
QString Splice(const QString& page, const Anchors& at, const BodyChange& change, const QString& block);

} // namespace ScriptSplice
