#pragma once

#include <QStringView>

// Style-sheet text cut into the pieces a CSS reader cuts it into, so that
// every scan of the editor (rules, declarations, selectors, escapes, the
// one-line form) agrees on where a comment, a string or an unquoted
// url(...) begins and ends. Only what sets those bounds is told apart:
// names and numbers are one kind, every other character stands alone.
namespace styleeditor {

struct CssToken {
    enum class Kind {
        // "/*" to "*/", or to the end of the text.
        Comment,
        // A quoted string with its quotes; a backslash escapes the next
        // character, a line end included.
        String,
        // An unquoted url(...): its name, "(", the address and ")". Its
        // name may be written with escapes ("\75 rl(").
        Url,
        // A run of name characters (letters, digits, "-", "_", anything
        // past ASCII) and escapes ("\;", "\31 ", "\672C "), an escape's
        // closing blank included.
        Word,
        // A run of blanks, TABs and line ends.
        Blank,
        // Any other character: punctuation, a bracket, or a backslash
        // before a line end or the end of the text, which escapes nothing.
        Char,
    };
    // How a comment, string or url(...) ended: at its own end, cut off by
    // a line end (a string only: CSS drops what holds it), or at the end of
    // the text.
    enum class End { Closed, CutByLineEnd, AtTextEnd };

    Kind kind = Kind::Char;
    qsizetype begin = 0;
    qsizetype end = 0; // one past
    End ending = End::Closed;
    // The character of a Char token.
    QChar ch;

    bool is(QChar character) const { return kind == Kind::Char && ch == character; }
    qsizetype size() const { return end - begin; }
};

// The tokens of a text in order, from a position where a token begins.
class CssTokens {
public:
    explicit CssTokens(QStringView text, qsizetype from = 0) : m_text(text), m_at(from) {}

    // The next token; false at the end of the text.
    bool next(CssToken& token);

private:
    QStringView m_text;
    qsizetype m_at;
};

} // namespace styleeditor
