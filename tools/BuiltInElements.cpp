/*
 * Builds the markup that the source editor inserts for a named built-in element. A caret context
 * picks a Framing: the server-script delimiters put around statements and whether a script
 * statement stands alone. Each table entry turns that framing into an ElementMarkup of start text,
 * end text and insertion form. BuiltInElement handles the server-variable element itself and looks
 * every other name up in the table.
 */
#include "tools/BuiltInElements.h"

#include <QHash>

namespace tools {

namespace {

// The pieces a cell of the markup table is built from.
struct Framing {
    QString P; // "<% " outside a server-script block
    QString Q; // "<%= " outside one
    QString S; // " %>" outside one
    // True only for kScriptBlockContext; scriptLine then returns the bare statement.
    bool inScript = false;
};

// Contexts are compared exactly. 32 empties all three pieces, since the caret already sits in
// server script. 16 keeps them and sets inScript. Any other value, 48 included, keeps them with
// inScript false.
Framing framingFor(int context) {
    const bool asp = context == kServerScriptContext;
    return {asp ? QString() : QStringLiteral("<% "), asp ? QString() : QStringLiteral("<%= "),
            asp ? QString() : QStringLiteral(" %>"), context == kScriptBlockContext};
}

// A script statement: alone inside a SCRIPT block, otherwise in a block of its own.
QString scriptLine(const QString& line, const Framing& f) {
    const QString crlf = QStringLiteral("\r\n");
    // Example: inside a SCRIPT block, window.alert("Warning!"); comes back as that line plus CRLF.
    // Elsewhere it is wrapped in its own SCRIPT element, with an HTML comment around the code.
    if (f.inScript)
        return line + crlf;
    return QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\"><!--") + crlf + line + crlf +
           QStringLiteral("--></SCRIPT>") + crlf;
}

using Builder = ElementMarkup (*)(const Framing&);

ElementMarkup wrap(const QString& start, const QString& end) {
    return {InsertForm::Wrap, start, end};
}

ElementMarkup replace(const QString& start) {
    return {InsertForm::Replace, start, QString()};
}

const QHash<QString, Builder>& table() {
    // Built once, on the first call, as a function-local static. Each capture-free lambda converts
    // to a Builder pointer. Keys match exactly, case included.
    static const QHash<QString, Builder> elements{
        {"Anchor", [](const Framing&) { return wrap("<A HREF=\"\">", "</A>"); }},
        {"ASP Else", [](const Framing& f) { return replace(f.P + "Else" + f.S); }},
        {"ASP End If",
         [](const Framing& f) {
             // End If goes before the selection and leaves it in place, where Else replaces it.
             return ElementMarkup{InsertForm::InsertBefore, f.P + "End If" + f.S, QString()};
         }},
        {"ASP If", [](const Framing& f) { return wrap(f.P + "If ", " Then" + f.S); }},
        {"ASP Include", [](const Framing&) { return wrap("<!--#include file=\"", "\" -->"); }},
        {"ASP Output Tag", [](const Framing&) { return wrap("<%= ", " %>"); }},
        {"ASP Request", [](const Framing& f) { return wrap(f.Q + "Request(\"", "\")" + f.S); }},
        {"ASP Response.Write", [](const Framing& f) { return wrap(f.P + "Response.Write(\"", "\")" + f.S); }},
        {"ASP Tag", [](const Framing&) { return wrap("<% ", " %>"); }},
        {"Button", [](const Framing&) { return replace("<INPUT TYPE=\"Button\">"); }},
        {"Checkbox", [](const Framing&) { return replace("<INPUT TYPE=\"Checkbox\">"); }},
        {"Comment", [](const Framing&) { return wrap("<!-- ", " -->"); }},
        {"Document Type Declaration", [](const Framing&) { return replace("<!DOCTYPE html>"); }},
        {"Drop-down List", [](const Framing&) { return wrap("<SELECT SIZE=1>", "</SELECT>"); }},
        {"End Tag", [](const Framing&) { return wrap("</", ">"); }},
        {"File Field", [](const Framing&) { return replace("<INPUT TYPE=\"File\">"); }},
        {"Font Size +1", [](const Framing&) { return wrap("<FONT Size=\"+1\">", "</FONT>"); }},
        {"Font Size -1", [](const Framing&) { return wrap("<FONT Size=\"-1\">", "</FONT>"); }},
        {"Hidden Field", [](const Framing&) { return replace("<INPUT TYPE=\"Hidden\">"); }},
        {"Image", [](const Framing&) { return replace("<IMG SRC=\"\" ALT=\"\">"); }},
        {"Image Submit Button", [](const Framing&) { return replace("<INPUT TYPE=\"Image\" SRC=\"\">"); }},
        {"Interactive Form",
         [](const Framing&) { return wrap("<FORM ACTION=\"\" METHOD=\"\">", "</FORM>"); }},
        {"JavaScript Alert",
         [](const Framing& f) { return replace(scriptLine("window.alert(\"Warning!\");", f)); }},
        {"JavaScript Write",
         [](const Framing& f) { return replace(scriptLine("document.write(\"\");", f)); }},
        {"Listbox", [](const Framing&) { return wrap("<SELECT SIZE=5>", "</SELECT>"); }},
        {"Non-Breaking Space", [](const Framing&) { return replace("&nbsp;"); }},
        {"Password Field", [](const Framing&) { return replace("<INPUT TYPE=\"Password\">"); }},
        {"Radio Button", [](const Framing&) { return replace("<INPUT TYPE=\"Radio\">"); }},
        {"Reset Button", [](const Framing&) { return replace("<INPUT TYPE=\"Reset\">"); }},
        {"Right-Aligned Paragraph", [](const Framing&) { return wrap("<P ALIGN=\"Right\">", "</P>"); }},
        {"Start Tag", [](const Framing&) { return wrap("<", ">"); }},
        {"Submit Button", [](const Framing&) { return replace("<INPUT TYPE=\"Submit\">"); }},
        {"Text Field", [](const Framing&) { return replace("<INPUT TYPE=\"Text\">"); }},
    };
    return elements;
}

} // namespace

// Example: HTTP_HOST in context 0 gives <%= Request.ServerVariables("HTTP_HOST") %>; in context 32
// it gives the same text without the delimiters.
QString ServerVariableReference(const QString& variable, int caretContext) {
    const Framing f = framingFor(caretContext);
    return f.Q + QStringLiteral("Request.ServerVariables(\"") + variable + QStringLiteral("\")") + f.S;
}

std::optional<ElementMarkup> BuiltInElement(const QString& name, int caretContext,
                                            const QString& serverVariable) {
    // Checked before the table, which has no such entry, because this markup needs the chosen
    // variable; an empty serverVariable still gives a reference with empty quotes.
    if (name == QLatin1String("ASP Server Variables"))
        return replace(ServerVariableReference(serverVariable, caretContext));
    const auto it = table().constFind(name);
    // An unknown or empty name gives no value.
    if (it == table().constEnd())
        return std::nullopt;
    // The framing is made anew for each call, so no entry keeps state between calls.
    return (*it)(framingFor(caretContext));
}

} // namespace tools
