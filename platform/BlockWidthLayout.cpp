#include "platform/BlockWidthLayout.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

// The widths of the laid-out blocks. A reset drops them all at once: the
// blocks' own records of their entries then belong to an older generation
// and are left alone.
struct BlockWidthLayout::Widths {
    std::multiset<qreal> set;
    unsigned generation = 0;

    void reset() {
        set.clear();
        ++generation;
    }
};

// A block's entry in the widths, removed with the block. It holds the
// widths too, since the document frees its blocks after the layout is gone.
class BlockWidthLayout::Width : public QTextBlockUserData {
public:
    explicit Width(std::shared_ptr<Widths> widths) : m_widths(std::move(widths)) {}
    ~Width() override { forget(); }
    void keep(qreal width) {
        forget();
        m_at = m_widths->set.insert(width);
        m_generation = m_widths->generation;
        m_kept = true;
    }

private:
    void forget() {
        if (m_kept && m_generation == m_widths->generation)
            m_widths->set.erase(m_at);
        m_kept = false;
    }

    std::shared_ptr<Widths> m_widths;
    std::multiset<qreal>::iterator m_at;
    unsigned m_generation = 0;
    bool m_kept = false;
};

BlockWidthLayout::BlockWidthLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), m_widths(std::make_shared<Widths>()) {}

BlockWidthLayout::~BlockWidthLayout() = default;

void BlockWidthLayout::documentChanged(int from, int removed, int added) {
    QTextDocument* doc = document();
    const QTextBlock block = doc->findBlock(from);
    const bool oneBlock = block == doc->findBlock(std::max(0, from + removed + added - 1));
    if (!oneBlock || doc->blockCount() != m_blockCount) {
        // Qt's layout clears the layouts of the blocks changed and lays
        // none out: the blocks are laid out here when they are next asked for.
        if (!m_blocksRedraw) {
            QPlainTextDocumentLayout::documentChanged(from, removed, added);
            m_blockCount = doc->blockCount();
            return;
        }
        m_blockCount = doc->blockCount();
        bool redrawn = false;
        {
            // Qt's one redraw is of the whole view; and the view hears of
            // the new size, which may scroll it, only once it has redrawn.
            const QSignalBlocker quiet(this);
            QPlainTextDocumentLayout::documentChanged(from, removed, added);
            const int end = std::clamp(from + added, 0, std::max(0, doc->characterCount() - 1));
            redrawn = m_blocksRedraw(block, doc->findBlock(end));
        }
        emit documentSizeChanged(documentSize());
        if (!redrawn)
            emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    if (block.isValid() && block.length() > 0) {
        const qreal height = blockBoundingRect(block).height();
        layOut(block);
        if (blockBoundingRect(block).height() == height) {
            emit updateBlock(block);
            return;
        }
    }
    emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
}

QRectF BlockWidthLayout::blockBoundingRect(const QTextBlock& block) const {
    ensureLaidOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// At least the text width, as Qt's: lines are laid out in it.
QSizeF BlockWidthLayout::documentSize() const {
    return QSizeF(std::max(wrapWidth(), widest()), document()->lineCount());
}

void BlockWidthLayout::ensureLaidOut(const QTextBlock& block) const {
    if (block.isValid() && block.layout()->lineCount() == 0)
        const_cast<BlockWidthLayout*>(this)->layOut(block);
}

qreal BlockWidthLayout::wrapWidth() const {
    // The view sets the text width and with it Qt's own widest width, which
    // this layout never raises: the frame is as wide as the text width.
    return QPlainTextDocumentLayout::frameBoundingRect(nullptr).width();
}

qreal BlockWidthLayout::widest() const {
    return m_widths->set.empty() ? 0 : *m_widths->set.rbegin();
}

void BlockWidthLayout::layOut(const QTextBlock& block) {
    QTextDocument* doc = document();
    const QSizeF sizeBefore = documentSize();
    const qreal textWidth = wrapWidth();
    if (textWidth != m_laidAtWidth || doc->defaultFont() != m_laidInFont) {
        // Qt has cleared every layout: the widths kept are those of another text width or font.
        m_widths->reset();
        m_laidAtWidth = textWidth;
        m_laidInFont = doc->defaultFont();
    }
    const qreal margin = doc->documentMargin();
    const QTextOption option = doc->defaultTextOption();
    QTextLayout* layout = block.layout();
    layout->setTextOption(option);
    qreal available = textWidth > 0 ? textWidth : qreal(INT_MAX);
    available -= 2 * margin;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        available -= QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    qreal height = 0;
    qreal width = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
        width = std::max(width, line.naturalTextWidth() + 2 * margin);
    }
    layout->endLayout();

    QTextBlock laid = block;
    laid.setLineCount(block.isVisible() ? layout->lineCount() : 0);
    keepWidth(block, width);
    if (documentSize() != sizeBefore)
        emit documentSizeChanged(documentSize());
}

void BlockWidthLayout::keepWidth(const QTextBlock& block, qreal width) {
    auto* kept = dynamic_cast<Width*>(block.userData());
    if (!kept) {
        kept = new Width(m_widths);
        QTextBlock(block).setUserData(kept);
    }
    kept->keep(width);
}

} // namespace platform
