#pragma once

#include "core/TextEscapes.h"

namespace styleeditor {

// A style sheet's escapes ("\672C "), which CSS reads as the character
// everywhere but in comments: in strings, unquoted url(...), identifiers
// and the rest of its tokens.
class SheetEscapes : public modMain::TextEscapes {
public:
    // The one every sheet shares.
    static const SheetEscapes& Instance();

    qsizetype FirstUnescapedAt(QStringView text, const Unheld& unheld) const override;
    QString Escaped(QStringView text, const Unheld& unheld) const override;
    // The name of an @charset rule, which CSS reads only at the very start.
    QString DeclaredLabel(QStringView text) const override;
    QString WhereUnread() const override;
    QString EscapeName() const override;
};

} // namespace styleeditor
