#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace modMain {

// How a kind of text (an HTML page, a style sheet) writes a character its
// charset has no bytes for, so that a reader still takes it as that
// character: where such an escape is read, and how it is written.
class TextEscapes {
public:
    using Unheld = std::function<bool(char32_t)>;

    virtual ~TextEscapes() = default;

    // The index of the first character for which `unheld` holds that stands
    // where an escape would not be read as the character; -1 when none does.
    virtual qsizetype FirstUnescapedAt(QStringView text, const Unheld& unheld) const = 0;

    // The text with every character for which `unheld` holds escaped.
    virtual QString Escaped(QStringView text, const Unheld& unheld) const = 0;

    // The charset the text itself declares, as written; empty when none.
    virtual QString DeclaredLabel(QStringView text) const = 0;

    // For the user: where an escape is not read ("in a comment") and what
    // one is called ("an escape").
    virtual QString WhereUnread() const = 0;
    virtual QString EscapeName() const = 0;
};

} // namespace modMain
