#pragma once

#include "core/RunProgress.h"
#include "editor/ColorizerProgress.h"
#include "platform/RtfDocument.h"

#include <QString>
#include <QStringView>
#include <optional>

// The whole-text colouriser: a pure transformation of the RTF of an uncoloured
// document into the same document with the syntax scheme's colour table and a
// bold, italic and colour switch in front of every piece. Every character of
// the document body is copied unchanged, so removing the switches gives the
// body back; the scheme and the tag-case mode are read afresh on every call.
namespace modMain {

// Document kinds: 0 HTML, 1 plain text (and any unknown kind), 2 Perl/CGI script, 3 style sheet, 4 ASP page.
// With InTagCase false the tag text stays as written whatever the tag-case mode: the text already in a
// document is coloured, never rewritten. SVG and MathML elements keep their case in every mode.
// `live` hears how far the colouring is (see RunProgress); once it answers
// false the colouring stops and gives nothing.
QString ColorizeRTF(const QString& Text, int DocType, bool ShowProgress, bool InTagCase = true,
                    const RunProgress& live = {});

// The same colouring of a page's own text (line breaks a single "\n", as
// the editor's box holds it) given as its text and runs of looks, with no RTF
// written or read: the looks each character takes in ColorizeRTF of the
// page's RTF, the text in the tag case as it would come back from there.
// Nothing once `live` says to stop; no font is named.
std::optional<platform::RtfDocument> ColorizeRuns(QString Text, int DocType, bool ShowProgress,
                                                  bool InTagCase = true, const RunProgress& live = {});

// Scheme entry (1 to 8) of an upper-case tag name.
int TagCategory(QStringView TagName);

// Text in the tag-case mode: unchanged (0), lower case (1) or upper case (other).
QString ApplyTagCase(const QString& Text);

// One tag from its "<" to its ">" (or where it was cut); sets (never clears)
// the block flags when the tag opens a STYLE or SCRIPT block.
QString ColorizeTag(QStringView TagText, bool& StyleBlock, bool& VBScriptBlock, bool& JavaScriptBlock);
QString ColorizeStyleSheet(QStringView Text);
QString ColorizeVBScript(QStringView Text);
QString ColorizeJavaScript(QStringView Text);
QString ColorizePerlLine(QStringView Text);

} // namespace modMain
