#include "platform/RichTextBoxDocument.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace platform {

namespace {

void AppendCrlf(std::u16string& out, QStringView text) {
    for (QChar c : text) {
        if (c == QChar::ParagraphSeparator) {
            out.push_back(u'\r');
            out.push_back(u'\n');
        } else {
            out.push_back(c.unicode());
        }
    }
}

// The kept characters and what the Qt document holds in their place.
constexpr char16_t kKept[] = {u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'};
constexpr char16_t kShownAs[] = {u'\uFDEC', u'\uFDED', u'\uFDEE', u'\uFDEF'};

template <std::size_t N> int IndexIn(const char16_t (&table)[N], char16_t c) {
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == c)
            return static_cast<int>(i);
    }
    return -1;
}

template <std::size_t N> QString Mapped(QString text, const char16_t (&from)[N], const char16_t (&to)[N]) {
    const auto hit = [&](QChar c) { return IndexIn(from, c.unicode()) >= 0; };
    if (std::none_of(text.cbegin(), text.cend(), hit))
        return text; // shared, not copied
    for (QChar& c : text) {
        if (const int i = IndexIn(from, c.unicode()); i >= 0)
            c = QChar(to[i]);
    }
    return text;
}

// Runs laid on per idle turn: about 10 ms of work.
constexpr std::size_t kIdleChunk = 4000;

} // namespace

QString RichTextBoxDocument::ForDisplay(QString text) {
    return Mapped(std::move(text), kKept, kShownAs);
}

char16_t RichTextBoxDocument::ForDisplay(char16_t c) {
    const int i = IndexIn(kKept, c);
    return i < 0 ? c : kShownAs[i];
}

char16_t RichTextBoxDocument::FromDisplay(char16_t c) {
    if (c < kShownAs[0] || c > kShownAs[std::size(kShownAs) - 1])
        return c;
    return kKept[IndexIn(kShownAs, c)];
}

QString RichTextBoxDocument::FromDisplay(QString text) {
    return Mapped(std::move(text), kShownAs, kKept);
}

void RichTextBoxDocument::expectInsertion(const QString& text) {
    const QString shown = ForDisplay(text);
    if (FromDisplay(shown) == text) { // only text holding the stand-ins reads back ambiguously
        m_expected.clear();
        m_expectedShown.clear();
        return;
    }
    m_expected = QString(text).replace(u'\n', QStringLiteral("\r\n")).toStdU16String();
    m_expectedShown = QString(shown).replace(u'\n', QStringLiteral("\r\n")).toStdU16String();
}

RichTextBoxDocument::RichTextBoxDocument(QObject* parent) : QObject(parent), m_doc(new QTextDocument(this)) {
    // contentsChange is emitted only while the document has a layout.
    m_doc->setDocumentLayout(new QPlainTextDocumentLayout(m_doc));
    connect(m_doc, &QTextDocument::contentsChange, this, &RichTextBoxDocument::onContentsChange);
    m_idle.setSingleShot(true);
    m_idle.setInterval(0);
    connect(&m_idle, &QTimer::timeout, this, &RichTextBoxDocument::applyIdleChunk);
}

qsizetype RichTextBoxDocument::toCrlf(int qtPosition) const {
    const int limit = std::max(0, m_doc->characterCount() - 1);
    const int q = std::clamp(qtPosition, 0, limit);
    return q + m_doc->findBlock(q).blockNumber();
}

int RichTextBoxDocument::toQt(qsizetype crlfPosition) const {
    const qsizetype c = std::clamp<qsizetype>(crlfPosition, 0, static_cast<qsizetype>(m_crlf.size()));
    int lo = 0;
    int hi = m_doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        const QTextBlock b = m_doc->findBlockByNumber(mid);
        if (b.position() + mid <= c)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock block = m_doc->findBlockByNumber(lo);
    const qsizetype offset = c - (block.position() + lo);
    return block.position() + static_cast<int>(std::min<qsizetype>(offset, block.length() - 1));
}

void RichTextBoxDocument::replaceAll(QStringView text, const std::function<void(QTextCursor&)>& fill) {
    m_pending.clear();
    m_replacing = true;
    m_doc->setUndoRedoEnabled(false);
    m_doc->clear();
    QTextCursor cursor(m_doc);
    cursor.beginEditBlock(); // the layout hears of one change at the end
    fill(cursor);
    cursor.endEditBlock();
    m_doc->setUndoRedoEnabled(true);
    m_replacing = false;
    if (takeCrlf(text))
        emit TextChanged();
}

bool RichTextBoxDocument::takeCrlf(QStringView text) {
    const auto size = static_cast<std::size_t>(text.size() + text.count(u'\n'));
    bool changed = size != m_crlf.size();
    reserveFor(size);
    m_crlf.resize(size);
    char16_t* to = m_crlf.data();
    const char16_t* from = text.utf16();
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            end = text.size();
        changed = changed || !std::equal(from + at, from + end, to);
        to = std::copy(from + at, from + end, to);
        if (end < text.size()) {
            *to++ = u'\r';
            *to++ = u'\n';
        }
        at = end + 1;
    }
    return changed;
}

void RichTextBoxDocument::setPendingLooks(std::vector<PendingLooks::Run> runs,
                                          std::vector<QTextCharFormat> looks) {
    m_pending.reset(std::move(runs), std::move(looks));
    if (hasPendingLooks())
        m_idle.start();
}

// Laying looks on is no step the user can undo. While the undo stack is
// empty (nobody has edited since the text was taken in, as every edit of the
// box lays all looks on first) it is switched off around the work; a text
// edited behind the box's back keeps its stack and takes the steps.
// Looks change no character, so the CR-LF copy need not hear of them.
template <class F> void RichTextBoxDocument::withoutUndoSteps(F apply) {
    const bool quiet = m_doc->isUndoRedoEnabled() && !m_doc->isUndoAvailable() && !m_doc->isRedoAvailable();
    if (quiet)
        m_doc->setUndoRedoEnabled(false);
    m_layingLooks = true;
    apply();
    m_layingLooks = false;
    if (quiet)
        m_doc->setUndoRedoEnabled(true);
}

void RichTextBoxDocument::applyPendingLooks(int from, int to) {
    if (hasPendingLooks())
        withoutUndoSteps([&] { m_pending.apply(m_doc, from, to); });
}

void RichTextBoxDocument::applyAllPendingLooks() {
    applyPendingLooks(0, m_doc->characterCount());
}

void RichTextBoxDocument::applyIdleChunk() {
    if (!hasPendingLooks())
        return;
    withoutUndoSteps([&] { m_pending.applySome(m_doc, kIdleChunk); });
    if (hasPendingLooks())
        m_idle.start();
}

// Room to type in without moving the whole copy to a buffer of twice its size.
void RichTextBoxDocument::reserveFor(std::size_t size) {
    if (size > m_crlf.capacity())
        m_crlf.reserve(size + size / 32 + 4096);
}

std::u16string RichTextBoxDocument::buildCrlf() const {
    std::u16string out;
    const QString raw = m_doc->toRawText();
    out.reserve(static_cast<std::size_t>(raw.size() + m_doc->blockCount()));
    AppendCrlf(out, FromDisplay(raw));
    return out;
}

void RichTextBoxDocument::onContentsChange(int position, int removed, int added) {
    if (m_replacing || m_layingLooks)
        return;
    added = std::clamp(added, 0, std::max(0, m_doc->characterCount() - 1 - position));
    const std::size_t start = static_cast<std::size_t>(position) + m_doc->findBlock(position).blockNumber();
    if (start > m_crlf.size()) {
        m_crlf = buildCrlf();
    } else {
        std::size_t end = start;
        for (int k = removed; k > 0 && end < m_crlf.size(); --k)
            end += (m_crlf[end] == u'\r' && end + 1 < m_crlf.size() && m_crlf[end + 1] == u'\n') ? 2 : 1;

        QTextCursor cursor(m_doc);
        cursor.setPosition(position);
        cursor.setPosition(position + added, QTextCursor::KeepAnchor);
        std::u16string inserted; // as the Qt document shows it
        AppendCrlf(inserted, cursor.selectedText());
        const auto same = [](char16_t kept, char16_t shown) { return ForDisplay(kept) == shown; };
        if (std::equal(m_crlf.begin() + static_cast<std::ptrdiff_t>(start),
                       m_crlf.begin() + static_cast<std::ptrdiff_t>(end), inserted.begin(), inserted.end(),
                       same))
            return; // only the look changed
        if (!m_expected.empty() && inserted == m_expectedShown) {
            inserted = std::move(m_expected);
            m_expected.clear();
            m_expectedShown.clear();
        } else {
            std::transform(inserted.begin(), inserted.end(), inserted.begin(),
                           [](char16_t c) { return FromDisplay(c); });
        }
        reserveFor(m_crlf.size() - (end - start) + inserted.size());
        m_crlf.replace(start, end - start, inserted);
    }
    if (hasPendingLooks()) {
        m_pending.shift(position, removed, added);
        m_idle.start();
    }
    emit TextChanged();
}

} // namespace platform
