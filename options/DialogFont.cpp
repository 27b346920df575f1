/*
 * Builds the dialog font by trying the listed families in order, with the sans-serif hint as the
 * fallback when none is installed.
 */
#include "options/DialogFont.h"

namespace options {

QFont DialogFont(bool underline) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setUnderline(underline);
    return font;
}

} // namespace options
