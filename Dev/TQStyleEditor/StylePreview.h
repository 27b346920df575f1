#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The preview page and the marking of the selected rule in the source view,
// without a window.
namespace styleeditor {

// The entry of the preview-file box that stands for the built-in page.
QString DefaultPreviewEntry();

// A built-in sample page (100 for one STYLE value, 101 for a whole sheet)
// as HTML: stored with LF lines and two apostrophes for a double quote.
QString BuiltInPage(int id);

// The pictures the built-in pages show, as paths below `programFolder`.
QStringList BuiltInPictures(const QString& programFolder);

// Style-sheet text as it goes between STYLE tags: each "</style" (any case)
// written "<\/style", which means the same to the style sheet, so that no
// text of the sheet ends the block and starts markup of its own.
QString StyleBlockText(const QString& sheet);

// The whole page around a built-in sample: the rules in a STYLE element of
// its head. For one STYLE value, `rules` is the block, put into a ".Sample"
// rule.
QString ComposeBuiltInPage(const QString& rules, bool singleLine);

// The user's page with a STYLE block holding `source` right after its first
// "</head>" (any case); nothing when the page has no head end, and is then
// shown unstyled.
std::optional<QString> ComposeUserPage(const QString& page, const QString& source);

struct TextRange {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Where the rule of `selector` stands in the writer's text: from the start
// of a line that begins the rule ("selector" then CR LF or a blank, then
// "{") through its "}". A selector that also ends a contextual one is found
// only where a line begins with it.
std::optional<TextRange> SelectedRuleRange(QStringView source, const QString& selector,
                                           bool singleLineOutput);

} // namespace styleeditor
