#pragma once

#include <QFont>
#include <QPlainTextDocumentLayout>
#include <functional>
#include <memory>
#include <set>

namespace platform {

// The plain-text layout of the edit box, laying blocks out itself.
//
// Qt's own, when the widest line it has laid out becomes narrower (a key
// typed in it rewraps it, Enter splits it), finds the new widest by walking
// every block of the document: milliseconds on one key in a 10 MB page.
// Here each laid-out block keeps its width with it (as the block's user
// data) in one sorted set shared by all, so the widest is at hand whatever
// the size of the page; a block's width leaves the set when the block is
// removed or laid out again, and the whole set is dropped when the text
// width or the font changes. A block whose layout was only cleared keeps its
// width until it is laid out again, as Qt's layout keeps it too.
//
// Blocks are laid out as Qt's layout does it (the same options, line
// positions and leading); the document size is the widest block, or the
// text width if wider, and the line count.
class BlockWidthLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit BlockWidthLayout(QTextDocument* document);
    ~BlockWidthLayout() override;

    void documentChanged(int from, int removed, int added) override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;
    QSizeF documentSize() const override;
    // Lays the block out unless it is laid out already.
    void ensureLaidOut(const QTextBlock& block) const;
    // Qt's layout answers a change of whole blocks (a line split or joined)
    // by redrawing the whole view. A view that can redraw the changed blocks
    // [first, last] itself, and move what follows them, does so here and
    // returns true; false redraws the whole view.
    using BlocksRedraw = std::function<bool(const QTextBlock& first, const QTextBlock& last)>;
    void setBlocksRedraw(BlocksRedraw redraw) { m_blocksRedraw = std::move(redraw); }

private:
    struct Widths;
    class Width;

    void layOut(const QTextBlock& block);
    void keepWidth(const QTextBlock& block, qreal width);
    qreal widest() const;
    // The width lines wrap at (0: no width set yet).
    qreal wrapWidth() const;

    std::shared_ptr<Widths> m_widths;
    int m_blockCount = 1;
    qreal m_laidAtWidth = -1;
    QFont m_laidInFont;
    BlocksRedraw m_blocksRedraw;
};

} // namespace platform
