#include "platform/RichTextBoxDocument.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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

} // namespace

RichTextBoxDocument::RichTextBoxDocument(QObject* parent) : QObject(parent), m_doc(new QTextDocument(this)) {
    takeLayout();
}

void RichTextBoxDocument::takeLayout() {
    // contentsChange is emitted only while the document has a layout.
    m_doc->setDocumentLayout(new QPlainTextDocumentLayout(m_doc));
    connect(m_doc, &QTextDocument::contentsChange, this, &RichTextBoxDocument::onContentsChange);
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

std::unique_ptr<QTextDocument> RichTextBoxDocument::blankTextDocument() const {
    auto blank = std::make_unique<QTextDocument>();
    blank->setDefaultFont(m_doc->defaultFont());
    blank->setDefaultTextOption(m_doc->defaultTextOption());
    blank->setDocumentMargin(m_doc->documentMargin());
    blank->setUndoRedoEnabled(false);
    return blank;
}

std::unique_ptr<QTextDocument> RichTextBoxDocument::adopt(std::unique_ptr<QTextDocument> filled,
                                                          std::u16string crlf) {
    disconnect(m_doc, nullptr, this, nullptr);
    std::unique_ptr<QTextDocument> old(m_doc);
    old->setParent(nullptr);
    m_doc = filled.release();
    m_doc->setParent(this);
    m_doc->setUndoRedoEnabled(true);
    takeLayout();
    if (crlf != m_crlf) {
        m_crlf = std::move(crlf);
        emit TextChanged();
    }
    return old;
}

std::u16string RichTextBoxDocument::buildCrlf() const {
    std::u16string out;
    const QString raw = m_doc->toRawText();
    out.reserve(static_cast<std::size_t>(raw.size() + m_doc->blockCount()));
    AppendCrlf(out, raw);
    return out;
}

void RichTextBoxDocument::onContentsChange(int position, int removed, int added) {
    added = std::clamp(added, 0, std::max(0, m_doc->characterCount() - 1 - position));
    const std::size_t start = static_cast<std::size_t>(position) + m_doc->findBlock(position).blockNumber();
    if (start > m_crlf.size()) {
        m_crlf = buildCrlf();
        emit TextChanged();
        return;
    }
    std::size_t end = start;
    for (int k = removed; k > 0 && end < m_crlf.size(); --k)
        end += (m_crlf[end] == u'\r' && end + 1 < m_crlf.size() && m_crlf[end + 1] == u'\n') ? 2 : 1;

    QTextCursor cursor(m_doc);
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    std::u16string inserted;
    AppendCrlf(inserted, cursor.selectedText());
    if (m_crlf.compare(start, end - start, inserted) == 0)
        return; // only the look changed
    m_crlf.replace(start, end - start, inserted);
    emit TextChanged();
}

} // namespace platform
