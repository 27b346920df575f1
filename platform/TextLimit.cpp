#include "platform/TextLimit.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unicode/ubrk.h>

namespace platform::TextLimit {

namespace {

struct BreakIteratorClose {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorClose>;

// One character break iterator a thread, made once: opening one loads and
// compiles its rules, which costs more than most texts take to walk.
UBreakIterator* characterBreaks() {
    thread_local const BreakIterator iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        BreakIterator opened(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
        return U_SUCCESS(status) ? std::move(opened) : BreakIterator();
    }();
    return iterator.get();
}

// The thread's character break iterator set on a text for as long as this
// lives; none when ICU cannot walk the text (its data missing, a text past
// 2^31 units).
class Breaks {
public:
    explicit Breaks(QStringView text) {
        UBreakIterator* iterator = characterBreaks();
        UErrorCode status = U_ZERO_ERROR;
        if (iterator && text.size() <= std::numeric_limits<int32_t>::max())
            ubrk_setText(iterator, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()),
                         &status);
        else
            status = U_UNSUPPORTED_ERROR;
        m_iterator = U_SUCCESS(status) ? iterator : nullptr;
    }
    // The iterator keeps no pointer into a text that may be gone at its next use.
    ~Breaks() {
        UErrorCode status = U_ZERO_ERROR;
        if (m_iterator)
            ubrk_setText(m_iterator, nullptr, 0, &status);
    }
    Breaks(const Breaks&) = delete;
    Breaks& operator=(const Breaks&) = delete;

    UBreakIterator* get() const { return m_iterator; }

private:
    UBreakIterator* m_iterator = nullptr;
};

// Without a break iterator each code point is a character: a cut may part a
// letter from its marks, never a pair.
qsizetype nextCodePoint(QStringView text, qsizetype at) {
    return at + (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1);
}

qsizetype previousCodePoint(QStringView text, qsizetype at) {
    return at - (text[at - 1].isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate() ? 2 : 1);
}

qsizetype weight(QStringView character, Unit unit) {
    return unit == Unit::Characters ? 1 : character.size();
}

} // namespace

// Qt's own grapheme finder is not used: after Thai, Devanagari, Khmer or
// Myanmar letters it finds a boundary between the halves of a pair. ICU
// follows the Unicode rules for every script.
QList<qsizetype> CharacterStarts(QStringView text) {
    QList<qsizetype> starts{0};
    const Breaks breaks(text);
    if (!breaks.get()) {
        for (qsizetype at = 0; at < text.size(); at = starts.last())
            starts << nextCodePoint(text, at);
        return starts;
    }
    for (int32_t at = ubrk_following(breaks.get(), 0); at != UBRK_DONE; at = ubrk_next(breaks.get()))
        starts << at;
    return starts;
}

qsizetype CaretStep(QStringView text, qsizetype at, bool forward, qsizetype toolkitStep) {
    if (forward ? at >= text.size() : at <= 0)
        return toolkitStep;
    qsizetype step = -1;
    if (const Breaks breaks(text); breaks.get())
        step =
            forward ? ubrk_following(breaks.get(), int32_t(at)) : ubrk_preceding(breaks.get(), int32_t(at));
    else
        step = forward ? nextCodePoint(text, at) : previousCodePoint(text, at);
    return forward ? std::max(step, toolkitStep) : std::min(step, toolkitStep);
}

qsizetype Count(QStringView text, Unit unit) {
    if (unit == Unit::CodeUnits)
        return text.size();
    return CharacterStarts(text).size() - 1;
}

QList<Span> Excess(QStringView text, qsizetype caret, qsizetype limit, Unit unit) {
    limit = std::max<qsizetype>(limit, 0);
    // Every character weighs at least one unit: a text of no more units
    // than the limit always fits, without looking for its characters.
    if (text.size() <= limit)
        return {};
    const QList<qsizetype> starts = CharacterStarts(text);
    const qsizetype count = starts.size() - 1;
    const auto weightOf = [&](qsizetype k) {
        return weight(text.sliced(starts[k], starts[k + 1] - starts[k]), unit);
    };
    qsizetype over = -limit;
    for (qsizetype k = 0; k < count; ++k)
        over += weightOf(k);
    if (over <= 0)
        return {};
    // The character that holds the unit before the caret ends at `end`.
    qsizetype end = 0;
    while (end < count && starts[end] < caret)
        ++end;
    qsizetype from = end;
    while (over > 0 && from > 0)
        over -= weightOf(--from);
    qsizetype tail = count;
    while (over > 0 && tail > end)
        over -= weightOf(--tail);
    QList<Span> spans;
    if (from < end)
        spans << Span{starts[from], starts[end]};
    if (tail < count)
        spans << Span{starts[tail], starts[count]};
    return spans;
}

QString Fit(const QString& text, qsizetype& caret, qsizetype limit, Unit unit) {
    const QList<Span> spans = Excess(text, caret, limit, unit);
    QString fitted = text;
    for (auto span = spans.crbegin(); span != spans.crend(); ++span) {
        fitted.remove(span->from, span->to - span->from);
        if (caret > span->from)
            caret = std::max(span->from, caret - (span->to - span->from));
    }
    return fitted;
}

QString Left(const QString& text, qsizetype limit, Unit unit) {
    qsizetype caret = text.size();
    return Fit(text, caret, limit, unit);
}

} // namespace platform::TextLimit
