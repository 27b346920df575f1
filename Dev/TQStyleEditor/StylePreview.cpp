/*
 * Builds the HTML that the preview shows and finds a rule in the written sheet text. The built-in
 * sample pages come from the program's resources and are turned into HTML with CR LF lines.
 * ComposeBuiltInPage puts the rules into a fixed head ahead of a sample body, and ComposeUserPage
 * puts a STYLE block after a user page's head end. Both pass the sheet through StyleBlockText
 * first. SelectedRuleRange looks for a rule's heading in the writer's output and uses BlockEnd to
 * reach its closing brace.
 */
#include "Dev/TQStyleEditor/StylePreview.h"

#include "Dev/TQStyleEditor/CssScan.h"
#include "platform/Resources.h"

#include <QDir>
#include <QRegularExpression>

namespace styleeditor {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString pageHead() {
    return QStringLiteral("<HTML><HEAD><TITLE>Style Sample</TITLE>\r\n<STYLE><!--\r\n");
}

} // namespace

QString DefaultPreviewEntry() {
    return platform::LoadResString(1062, platform::Program::TQStyleEditor);
}

QString BuiltInPage(int id) {
    QString page = platform::LoadResString(id, platform::Program::TQStyleEditor);
    // Turns each pair of apostrophes into a double quote before the line ends are changed:
    // ''a.gif'' becomes "a.gif", which the src pattern in BuiltInPictures needs.
    page.replace(QStringLiteral("''"), QStringLiteral("\""));
    page.replace(u'\n', kCrLf);
    return page;
}

QStringList BuiltInPictures(const QString& programFolder) {
    static const QRegularExpression source(QStringLiteral("<img\\s[^>]*src=\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList pictures;
    // Both samples are scanned, and nothing removes duplicates, so a picture that both pages show
    // is listed twice.
    for (const int id : {100, 101}) {
        for (const QRegularExpressionMatch& found : source.globalMatch(BuiltInPage(id)))
            pictures += QDir(programFolder).filePath(found.captured(1));
    }
    return pictures;
}

QString StyleBlockText(const QString& sheet) {
    static const QRegularExpression end(QStringLiteral("</(style)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QString text = sheet;
    // The \1 puts the captured word back in its own case: "</Style" becomes "<\/Style".
    return text.replace(end, QStringLiteral("<\\/\\1"));
}

QString ComposeBuiltInPage(const QString& rules, bool singleLine) {
    QString page = pageHead();
    if (singleLine)
        page += QStringLiteral(".Sample { ") + StyleBlockText(rules) + QStringLiteral(" }") + kCrLf;
    else
        page += StyleBlockText(rules);
    return page + QStringLiteral("--></STYLE></HEAD>") + kCrLf + BuiltInPage(singleLine ? 100 : 101);
}

std::optional<QString> ComposeUserPage(const QString& page, const QString& source) {
    const qsizetype head = page.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (head < 0)
        return std::nullopt;
    QString composed = page;
    // Adding 7, the length of "</head>", puts the block just after that tag's ">". Only the first
    // head end is used.
    composed.insert(head + 7, QStringLiteral("<STYLE TYPE=\"text/css\"><!--\r\n\r\n") +
                                  StyleBlockText(source) + QStringLiteral("\r\n--></STYLE>"));
    return composed;
}

std::optional<TextRange> SelectedRuleRange(QStringView source, const QString& selector,
                                           bool singleLineOutput) {
    // Matches how the writer heads a rule: for "p" this is "p {" in single-line output, otherwise
    // "p", CR LF, "{".
    const QString wanted = selector + (singleLineOutput ? QStringLiteral(" ") : kCrLf) + u'{';
    for (qsizetype at = source.indexOf(wanted); at >= 0; at = source.indexOf(wanted, at + 1)) {
        // A match must begin the text or follow a line end, so "p" is not found inside "div p".
        if (at > 0 && source[at - 1] != u'\n')
            continue;
        // A "}" in a string or comment of the block does not end it.
        const qsizetype close = BlockEnd(source, at + wanted.size() - 1);
        // Gives a range only when BlockEnd finds the closing brace; otherwise the next match is
        // tried. For example, with at 10 and close 25 the length is 16.
        if (close >= 0)
            return TextRange{at, close - at + 1};
    }
    return std::nullopt;
}

} // namespace styleeditor
