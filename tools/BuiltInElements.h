#pragma once

#include <QString>
#include <optional>

// The elements the source editor inserts by name without the tag database:
// their markup, framed by where the caret stands (inside a SCRIPT block,
// inside a server-script block), and how it meets the selection.
namespace tools {

enum class InsertForm {
    Wrap,         // start before and end after the selection, which stays between
    Replace,      // start over the selection
    InsertBefore, // start before the selection, which stays
};

struct ElementMarkup {
    InsertForm form = InsertForm::Replace;
    QString start;
    QString end;
};

// Caret contexts the framing depends on.
constexpr int kScriptBlockContext = 16;
constexpr int kServerScriptContext = 32;

// The markup of a built-in element by its exact name; no value for any other
// name. "ASP Server Variables" frames the chosen variable name.
std::optional<ElementMarkup> BuiltInElement(const QString& name, int caretContext,
                                            const QString& serverVariable = QString());

// The reference to a server variable, framed for the caret context.
QString ServerVariableReference(const QString& variable, int caretContext);

} // namespace tools
