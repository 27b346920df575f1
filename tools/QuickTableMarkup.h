#pragma once

#include <QString>

namespace tools {

// How the table picker writes its markup, from the "General" settings.
struct QuickTableStyle {
    QString tableAttributes = QStringLiteral("BORDER=1");
    QString cellAttributes;
    bool comments = true;

    // The three settings as the settings store holds them now; one that
    // cannot be read keeps its default.
    static QuickTableStyle FromSettings();
};

// An empty TABLE of rows x columns, every line (the first too) starting with
// indent tabs and ending with CR LF, with optional row and column comments.
QString QuickTableMarkup(int rows, int columns, const QuickTableStyle& style, int indent);

} // namespace tools
