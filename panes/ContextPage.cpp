/*
 * Paints the context page onto a PageCanvas: a filled background, then either a block page for a
 * caret in a comment, style, script or ASP block or outside any tag, or a tag page read from the
 * tag database. A block page draws rotated title and version text, an icon, a title centred on it
 * and a description. A tag page draws the name, long name, description, attribute rows and three
 * platform-support rows. Sections run top to bottom, each placed by the heights that earlier text
 * calls returned.
 */
#include "panes/ContextPage.h"

#include "core/modGDI.h"
#include "mainwindow/TagDatabase.h"
#include "panes/PageCanvas.h"

namespace panes {

namespace {

// System colour indexes from modGDI, passed negated as the page's colours.
constexpr int kFace = -modGDI::COLOR_BTNFACE;
constexpr int kShadow = -modGDI::COLOR_BTNSHADOW;
constexpr int kHighlight = -modGDI::COLOR_BTNHIGHLIGHT;
constexpr int kDarkShadow = -modGDI::COLOR_3DDKSHADOW;
// DT_NOPREFIX draws an ampersand in names and descriptions as plain text; kWrapped breaks
// descriptions between words.
constexpr int kOneLine = modGDI::DT_SINGLELINE | modGDI::DT_NOPREFIX;
constexpr int kWrapped = modGDI::DT_WORDBREAK | modGDI::DT_NOPREFIX;
const QString kNotRecognized = QStringLiteral("This tag is not recognized by Tamvex.");

// A heading with its rule below it, at offset ruleAt.
void heading(PageCanvas& c, const ContextPageInput& in, const QString& text, int top, int ruleAt) {
    // Callers pass a rule offset 17 below the heading's top.
    c.DrawTextBox(7, top, in.width, top + 100, text, kHighlight, kOneLine);
    c.DrawLine(7, ruleAt, in.width - 7, ruleAt, kShadow);
}

// The "Description" heading and the sentence; returns the position below the text as the whole
// wrapped text would end, also when the box cut it off.
int description(PageCanvas& c, const ContextPageInput& in, int y, const QString& sentence) {
    // Example with y = 42: heading at 49, rule at 66, text from 73; a 30-pixel text returns 42 +
    // 30 + 43 = 115, even past the box bottom at y + 400.
    heading(c, in, QStringLiteral("Description"), y + 7, y + 24);
    const int h = c.DrawTextBox(7, y + 31, in.width - 7, y + 400, sentence, kFace, kWrapped);
    return y + h + 43;
}

// Sentences start with two spaces so they follow the description directly.
QString endTagSentence(const clsTag& tag) {
    if (!tag.EndTag)
        return QStringLiteral("  This tag has no end tag.");
    return QStringLiteral("  This tag has an end tag") + (tag.EndTagRequired
                                                              ? QStringLiteral(" that is required.")
                                                              : QStringLiteral(", but it is not required."));
}

QString descriptionOf(const clsTag* definition, const clsTag* endOf) {
    // A given definition always wins; the end-tag wording is used only without one and when the
    // start tag has an end tag, otherwise the not-recognized sentence is shown.
    if (definition)
        return definition->Desc + endTagSentence(*definition);
    if (endOf && endOf->EndTag)
        return endOf->Desc + QStringLiteral("  This is the end of the tag block") +
               (endOf->EndTagRequired ? QStringLiteral(".")
                                      : QStringLiteral(", however the end tag is not required."));
    return kNotRecognized;
}

QString styleWord(const QString& style) {
    // Flag shows a blank, Number and Color bare, any other style in quotes, e.g. Text as "Text".
    if (style == u"Flag")
        return QStringLiteral(" ");
    if (style == u"Number" || style == u"Color")
        return style;
    return u'"' + style + u'"';
}

// One row per attribute the database defines; an id without a definition draws nothing.
int attributeRows(PageCanvas& c, const ContextPageInput& in, const clsTag& tag, int y) {
    for (const QString& id : tag.Attributes.Items()) {
        const clsAttribute* a = in.tags->AttributeDefinitions.Item(id);
        if (!a)
            continue;
        // Flags get no "="; the style is drawn just right of the name's drawn width, and y moves
        // down by its height plus 1.
        const QString label = a->Name + (a->Style == u"Flag" ? QString() : QStringLiteral("="));
        const int w = c.DrawTextAt(7, y, label, kHighlight);
        y += c.DrawTextBox(w + 7, y, in.width - 7, y + 100, styleWord(a->Style), kFace, kOneLine) + 1;
    }
    return y;
}

QString supportText(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("None") : text;
}

void platformSupport(PageCanvas& c, const ContextPageInput& in, const clsTag& tag, int y) {
    y += 11;
    heading(c, in, QStringLiteral("Platform Support"), y, y + 17);
    const char* const icons[] = {"w3c", "ie", "netscape"};
    const char* const labels[] = {"W3C", "Internet Explorer", "Netscape"};
    int w = 0;
    for (int i = 0; i < 3; ++i) {
        // Rows are 20 pixels apart, starting 24 below the heading's top.
        const int r = y + 24 + 20 * i;
        c.DrawIcon(QString::fromLatin1(icons[i]), 7, r, 16);
        const int width = c.DrawTextAt(26, r + 1, QString::fromLatin1(labels[i]), kHighlight);
        // Values are drawn at x = w + 30 from the second label's width, one column for all three
        // rows: a 90-pixel label puts them at x = 120.
        if (i == 1)
            w = width;
    }
    const QString values[] = {tag.W3C, tag.IE, tag.Netscape};
    for (int i = 0; i < 3; ++i)
        c.DrawTextAt(w + 30, y + 24 + 20 * i + 1, supportText(values[i]), kFace);
}

const clsTag* definitionOf(const ContextPageInput& in, const QString& name) {
    return in.tags ? in.tags->TagDefinitions.Item(name) : nullptr;
}

void tagPage(PageCanvas& c, const ContextPageInput& in) {
    const QString& n = in.currentTagName;
    c.DrawIcon(QStringLiteral("tag"), 5, 5, 32);
    c.SetFont(10, true);
    const int h1 = c.DrawTextBox(40, 5, in.width, 100, n, kHighlight, kOneLine);
    c.SetFont(8, false);

    const clsTag* definition = definitionOf(in, n);
    // Unknown is judged on the name as given, slash included, so an end tag is unknown unless its
    // own name has a definition; an unknown tag lists "None" under Attributes and skips platform
    // support.
    const bool unknown = !definition || definition->LongName == u"Unknown Tag";
    QString longName = definition ? definition->LongName : QStringLiteral("Unknown Tag");
    // An end tag takes its long name, description and attributes from its start tag's definition.
    const clsTag* endOf = nullptr;
    if (n.startsWith(u'/')) {
        endOf = definitionOf(in, n.mid(1));
        if (endOf)
            longName = endOf->LongName;
    }
    c.DrawTextBox(40, h1 + 5, in.width, 100, longName, kHighlight, kOneLine);

    // For an end tag whose start tag was found, the start tag alone decides the description; one
    // with no end tag gives the not-recognized sentence.
    int y = description(c, in, 42, descriptionOf(endOf ? nullptr : definition, endOf));
    heading(c, in, QStringLiteral("Attributes"), y, y + 17);
    y += 24;
    if (unknown) {
        c.DrawTextAt(7, y, QStringLiteral("None"), kFace);
        return;
    }
    const clsTag& shown = endOf ? *endOf : *definition;
    y = attributeRows(c, in, shown, y);
    platformSupport(c, in, shown, y);
}

struct Block {
    QString icon;
    QString title;
    QString text;
};

Block blockOf(int context, int docType) {
    // Doc type 2 changes the comment icon and says servers instead of browsers.
    const bool perl = docType == 2;
    const QString commentIcon = perl ? QStringLiteral("perlcomment") : QStringLiteral("comment");
    switch (context) {
    case 32:
        return {QStringLiteral("asp"), QStringLiteral("ASP Code Block"),
                QStringLiteral("ASP code blocks denote text which should be interpreted by a web server as "
                               "Active Server Page code.")};
    case 8:
        return {
            QStringLiteral("stylesheet"), QStringLiteral("Style Spec."),
            QStringLiteral("Style specifications denote text that is used to define a style sheet for your "
                           "page.")};
    case 4:
        return {commentIcon, QStringLiteral("Comment"),
                QStringLiteral("Comments denote text which should be ignored by ") +
                    (perl ? QStringLiteral("servers.") : QStringLiteral("browsers."))};
    case 16:
        return {commentIcon, QStringLiteral("Comment"),
                QStringLiteral("Script code blocks denote text which should be interpreted as script.")};
    // Context 0 and any unlisted code give the "Not in a Tag" block.
    default:
        return {QStringLiteral("tamvexshadow"), QStringLiteral("Not in a Tag"),
                QStringLiteral("The cursor is not currently within a tag.")};
    }
}

void blockPage(PageCanvas& c, const ContextPageInput& in) {
    const QString arial = QStringLiteral("Arial");
    c.DrawRotatedText(arial, in.width - 60, in.height, 25, 60, 900, QStringLiteral("Tamvex"), kShadow);
    c.DrawRotatedText(arial, in.width - 15, in.height - 275, 6, 10, 400,
                      QStringLiteral("VERSION %1.%2").arg(in.versionMajor).arg(in.versionMinor), kHighlight);
    const Block block = blockOf(in.context, in.docType);
    c.DrawIcon(block.icon, 5, 5, 32);
    c.SetFont(10, true);
    // DT_CALCRECT measures the title's height without drawing it, so it can be centred on the
    // 32-pixel icon: a 14-pixel title gives top 9 and is drawn at 12.
    const int h =
        c.DrawTextBox(40, 5, in.width, 100, block.title, kHighlight, kOneLine | modGDI::DT_CALCRECT);
    // Rounded down, also for a title taller than the icon.
    const int top = (32 - h) >= 0 ? (32 - h) / 2 : -((h - 31) / 2);
    c.DrawTextBox(40, top + 3, in.width, 100, block.title, kHighlight, kOneLine);
    c.SetFont(8, false);
    description(c, in, 42, block.text);
}

bool isBlock(int context) {
    // Only these contexts get a block page; any other value draws the tag page.
    return context == 0 || context == 4 || context == 8 || context == 16 || context == 32;
}

} // namespace

void PaintContextPage(PageCanvas& canvas, const ContextPageInput& in) {
    // The font is set before and after painting, leaving the canvas at size 8, not bold.
    canvas.SetFont(8, false);
    canvas.FillRect(0, 0, in.width, in.height, kDarkShadow);
    if (isBlock(in.context))
        blockPage(canvas, in);
    else
        tagPage(canvas, in);
    canvas.SetFont(8, false);
}

} // namespace panes
