/*
 * Writes frame-page markup from a FrameTree and a vector of FrameInfo records. DefaultFrameData
 * builds one record per node. BuildFramesetMarkup walks the tree down from a node, finding each
 * node's record through the number in its text. It writes a FRAME line for a leaf, or a FRAMESET
 * whose ROWS or COLS list comes from its children's Size fields. FramesPage wraps the result in a
 * whole page. The records and the tree must describe the same nodes, or nodes fall back to default
 * attributes.
 */
#include "Dev/Plugins/FrameWizard/FrameMarkup.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The record of a node: the one its number names; a default one when the
// records do not reach that far.
FrameInfo recordOf(const FrameTree& tree, const std::vector<FrameInfo>& data, int node) {
    // A number outside 1 to data.size() yields a default record, so that frame is written with no
    // name and no source.
    const int number = FrameTree::NumberOf(tree.Text(node));
    return number >= 1 && number <= int(data.size()) ? data[std::size_t(number - 1)] : FrameInfo{};
}

QString frameLine(const FrameInfo& info) {
    QString line = QStringLiteral("<FRAME");
    if (!info.Name.isEmpty())
        line += QStringLiteral(" NAME=\"") + info.Name.toHtmlEscaped() + u'"';
    if (!info.SRC.isEmpty())
        line += QStringLiteral(" SRC=\"") + info.SRC.toHtmlEscaped() + u'"';
    // FRAMEBORDER is always written. SCROLLING reads Yes only for the value 1 and No for any
    // other, and NORESIZE appears only when NoResize is 1.
    line += QStringLiteral(" FRAMEBORDER=") + QString::number(info.FrameBorder);
    line += QStringLiteral(" SCROLLING=\"") +
            (info.Scrolling == 1 ? QStringLiteral("Yes") : QStringLiteral("No")) + u'"';
    if (info.NoResize == 1)
        line += QStringLiteral(" NORESIZE");
    return line + u'>';
}

} // namespace

namespace FrameMarkup {

std::vector<FrameInfo> DefaultFrameData(const FrameTree& tree) {
    std::vector<FrameInfo> data(std::size_t(tree.Count()));
    // Counts leaves only, yet every node takes a name from it: in "Single Sidepane" the COL root
    // gets "Frame0" and its two leaves get "Frame1" and "Frame2".
    int frames = 0;
    for (int i = 0; i < tree.Count(); ++i) {
        FrameInfo& info = data[std::size_t(i)];
        info.Key = tree.Key(i);
        info.HasChildren = tree.HasChildren(i);
        if (info.HasChildren) {
            info.IsColumns = FrameTree::IsColumns(tree.Text(i));
        } else {
            ++frames;
            const int parent = tree.Parent(i);
            // A leaf's IsColumns follows its parent's direction; a root leaf has no parent and
            // stays false.
            info.IsColumns = parent >= 0 && FrameTree::IsColumns(tree.Text(parent));
        }
        info.Name = QStringLiteral("Frame") + QString::number(frames);
        info.Size = FrameTree::SizeText(tree.Text(i)) + u'%';
    }
    return data;
}

QString BuildFramesetMarkup(const FrameTree& tree, const std::vector<FrameInfo>& data, int node, int level) {
    const QString indent(level, u'\t');
    const FrameInfo info = recordOf(tree, data, node);
    if (!tree.HasChildren(node))
        return indent + frameLine(info) + kCrLf;
    QStringList sizes;
    // The list follows child order, so a COL frameset whose children have sizes of 20% and 80% is
    // written as COLS="20%, 80%".
    for (int child : tree.Children(node))
        sizes << recordOf(tree, data, child).Size;
    QString markup = indent + QStringLiteral("<FRAMESET") +
                     (info.IsColumns ? QStringLiteral(" COLS=\"") : QStringLiteral(" ROWS=\"")) +
                     sizes.join(QStringLiteral(", ")) + QStringLiteral("\">") + kCrLf;
    for (int child : tree.Children(node))
        markup += BuildFramesetMarkup(tree, data, child, level + 1);
    return markup + indent + QStringLiteral("</FRAMESET>") + kCrLf;
}

// Every line of the frameset markup already ends in CR LF, so a blank line separates it from
// NOFRAMES.
QString FramesPage(const QString& framesetMarkup) {
    return QStringLiteral("<HTML>\r\n<HEAD>\r\n\t<TITLE>Site Title</TITLE>\r\n</HEAD>\r\n\r\n") +
           framesetMarkup +
           QStringLiteral("\r\n<NOFRAMES><BODY>\r\n"
                          "\t<!-- This will only be seen by browsers without frame support -->\r\n"
                          "\t<H2>This is a frame-enhanced site</H2>\r\n"
                          "\tPlease download a browser which supports frames before viewing this site.\r\n"
                          "</BODY></NOFRAMES>\r\n</HTML>");
}

} // namespace FrameMarkup
