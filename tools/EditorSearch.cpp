#include "tools/EditorSearch.h"

#include "editor/WordLetters.h"
#include "mainwindow/SourceEditorPort.h"

#include <algorithm>

namespace tools {

namespace {

// A megabyte a piece: a piece is read and searched in a few milliseconds.
constexpr qsizetype kPiece = qsizetype(1) << 20;
// Read around a piece: the letter before an occurrence (a reference ends
// there) and the letter after it (one starts there).
constexpr qsizetype kAround = 2 * editor::kLongestReference;

bool asciiLetterOrDigit(QChar c) {
    return c.unicode() < 128 && c.isLetterOrNumber();
}

} // namespace

EditorSearch::EditorSearch(const SourceEditorPort& editor, SearchOptions options)
    : m_editor(editor), m_options(std::move(options)), m_size(editor.TextLen()) {}

EditorSearch::Window EditorSearch::read(qsizetype from, qsizetype to, qsizetype ahead) const {
    Window window;
    window.start = std::max<qsizetype>(0, from - kAround);
    const qsizetype end = std::min(m_size, to + ahead);
    m_editor.AppendText(window.text, window.start, end - window.start);
    return window;
}

// A named reference is at most kLongestReference long, but a numeric one's
// digits run on: the letter check after an occurrence reads past the window
// when a "&" there is followed by nothing but letters and digits to its end.
bool EditorSearch::readsPastEnd(const Window& window, qsizetype after) const {
    const QStringView text(window.text);
    if (window.start + text.size() >= m_size || after >= text.size() || text[after] != u'&')
        return false;
    const QStringView rest = text.sliced(after + 1);
    if (!rest.startsWith(u'#'))
        return rest.size() <= editor::kLongestReference;
    return std::all_of(rest.begin() + 1, rest.end(), asciiLetterOrDigit);
}

bool EditorSearch::countsIn(const Window& window, qsizetype at) const {
    const qsizetype i = at - window.start;
    if (readsPastEnd(window, i + m_options.find.size()))
        return CountsAt(at);
    return MatchesSearchTextAt(window.text, i, m_options);
}

bool EditorSearch::CountsAt(qsizetype at) const {
    const qsizetype length = m_options.find.size();
    if (length == 0 || at < 0 || at + length > m_size)
        return false;
    for (qsizetype ahead = kAround;; ahead *= 2) {
        const Window window = read(at, at + length, ahead);
        if (!readsPastEnd(window, at + length - window.start))
            return MatchesSearchTextAt(window.text, at - window.start, m_options);
    }
}

std::optional<qsizetype> EditorSearch::Down(qsizetype from, qsizetype last,
                                            const modMain::RunProgress& progress) const {
    const qsizetype length = m_options.find.size();
    if (length == 0 || from < 0)
        return -1;
    last = std::min(last, m_size - length);
    for (qsizetype first = from; first <= last; first += kPiece) {
        // The first piece goes without a word: a search that ends there
        // never shows a run.
        if (first > from && progress && !progress(first - from, last - from + 1))
            return std::nullopt;
        const qsizetype pieceLast = std::min(first + kPiece - 1, last);
        const Window window = read(first, pieceLast + length, kAround);
        const QString& text = window.text;
        for (qsizetype i = FindDown(text, first - window.start, m_options);
             i >= 0 && window.start + i <= pieceLast; i = FindDown(text, i + 1, m_options)) {
            if (countsIn(window, window.start + i))
                return window.start + i;
        }
    }
    return -1;
}

std::optional<qsizetype> EditorSearch::Up(qsizetype before, qsizetype first,
                                          const modMain::RunProgress& progress) const {
    const qsizetype length = m_options.find.size();
    if (length == 0)
        return -1;
    const qsizetype last = std::min(before - 1, m_size - length);
    first = std::max<qsizetype>(first, 0);
    for (qsizetype pieceLast = last; pieceLast >= first; pieceLast -= kPiece) {
        if (pieceLast < last && progress && !progress(last - pieceLast, last - first + 1))
            return std::nullopt;
        const qsizetype pieceFirst = std::max(first, pieceLast - kPiece + 1);
        const Window window = read(pieceFirst, pieceLast + length, kAround);
        const QString& text = window.text;
        for (qsizetype i = FindUp(text, pieceLast - window.start + 1, m_options);
             i >= 0 && window.start + i >= pieceFirst; i = FindUp(text, i, m_options)) {
            if (countsIn(window, window.start + i))
                return window.start + i;
        }
    }
    return -1;
}

} // namespace tools
