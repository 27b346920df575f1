/*
 * Builds the quick start page's HTML text from the wizard's answers. Each field is trimmed first.
 * An optional head line (doctype, description, keywords, refresh) or body attribute is written
 * only when its text is non-empty or its colour box is ticked. The helpers in the anonymous
 * namespace each return either an empty string or an attribute that starts with a space, so
 * bodyAttributes can join them without any checks. The lines are then joined with CR LF.
 */
#include "Dev/Plugins/QuickStartWizard/QuickStartPage.h"

#include "Dev/Plugins/common/MarkupEscape.h"
#include "Dev/Plugins/common/modPluginGDI.h"
#include "core/Paths.h"
#include "platform/VbConvert.h"

#include <QStringList>

namespace {

QString trimmed(const QString& text) {
    return platform::VbTrim(text);
}

// The name always comes from a fixed literal in BuildQuickStartPage, so only the typed content
// goes through QuotedValue.
QString metaLine(const QString& name, const QString& content) {
    return QStringLiteral("\t<META HTTP-EQUIV=\"") + name + QStringLiteral("\" CONTENT=\"") +
           MarkupEscape::QuotedValue(content) + QStringLiteral("\">");
}

QString colorAttribute(const char* name, bool on, int color) {
    // An unticked colour gives an empty string, so bodyAttributes adds nothing for it. The leading
    // space separates the attribute from "<BODY" or from the attribute before it.
    if (!on)
        return QString();
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + modPluginGDI::ColorToHTMLName(color) + u'"';
}

// A margin stays as typed unless it would break the tag; then it is quoted.
QString marginAttribute(const char* name, const QString& typed) {
    const QString value = trimmed(typed);
    // A margin that is only blanks trims to empty and gives no attribute.
    if (value.isEmpty())
        return QString();
    return u' ' + QLatin1String(name) + u'=' + MarkupEscape::AttributeValue(value);
}

QString bodyAttributes(const QuickStartInput& in) {
    // The attributes always come out in this order: BGCOLOR, BACKGROUND, TEXT, LINK, VLINK, ALINK,
    // LEFTMARGIN, TOPMARGIN.
    QString attributes = colorAttribute("BGCOLOR", in.bgColorOn, in.bgColor);
    // This uses the same BackgroundAddress that the form's address note follows, so the note and
    // the written page agree on the address.
    if (const QString background = BackgroundAddress(in.background); !background.isEmpty())
        attributes += QStringLiteral(" BACKGROUND=\"") + MarkupEscape::QuotedValue(background) + u'"';
    attributes += colorAttribute("TEXT", in.textOn, in.text);
    attributes += colorAttribute("LINK", in.linkOn, in.link);
    attributes += colorAttribute("VLINK", in.vlinkOn, in.vlink);
    attributes += colorAttribute("ALINK", in.alinkOn, in.alink);
    attributes += marginAttribute("LEFTMARGIN", in.leftMargin);
    attributes += marginAttribute("TOPMARGIN", in.topMargin);
    return attributes;
}

} // namespace

QString BackgroundAddress(const QString& typed) {
    return modMain::TypedFileAddress(typed, QString());
}

QString BuildQuickStartPage(const QuickStartInput& in) {
    QStringList lines;
    // The doctype text is written inside the tag as trimmed, without escaping, and an empty line
    // follows it.
    if (const QString docType = trimmed(in.docType); !docType.isEmpty())
        lines << QStringLiteral("<!DOCTYPE ") + docType + u'>' << QString();
    lines << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>");
    lines << QStringLiteral("\t<TITLE>") + MarkupEscape::Text(trimmed(in.title)) + QStringLiteral("</TITLE>");
    if (const QString description = trimmed(in.description); !description.isEmpty())
        lines << metaLine(QStringLiteral("Description"), description);
    if (const QString keywords = trimmed(in.keywords); !keywords.isEmpty())
        lines << metaLine(QStringLiteral("Keywords"), keywords);
    // A URL without seconds is dropped. For example, seconds "5" with URL "next.htm" gives the
    // content "5; URL=next.htm", while an empty URL gives just "5".
    if (const QString seconds = trimmed(in.seconds); !seconds.isEmpty()) {
        const QString url = trimmed(in.url);
        lines << metaLine(QStringLiteral("Refresh"),
                          url.isEmpty() ? seconds : seconds + QStringLiteral("; URL=") + url);
    }
    lines << QStringLiteral("</HEAD>") << QStringLiteral("<BODY") + bodyAttributes(in) + u'>' << QString()
          << QStringLiteral("<!-- This is the body of your document -->") << QStringLiteral("<CENTER>")
          << QStringLiteral("\t<H2>Page Header</H2>") << QStringLiteral("\tStart your document here.")
          << QStringLiteral("</CENTER>") << QString() << QStringLiteral("</BODY>")
          << QStringLiteral("</HTML>");
    // join puts CR LF only between lines, so no line end follows "</HTML>".
    return lines.join(QStringLiteral("\r\n"));
}
