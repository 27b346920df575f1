#pragma once

#include "Dev/Plugins/FrameWizard/FrameTree.h"

#include <QString>
#include <vector>

// The attributes of one node of the frame tree, as the attribute step
// edits them and the markup writes them.
struct FrameInfo {
    QString Key;
    bool HasChildren = false;
    QString Name;
    QString SRC;
    // A frameset divided into columns; for a frame, its parent is.
    bool IsColumns = false;
    // As written into the parent's ROWS or COLS list ("20%").
    QString Size;
    int FrameBorder = 1;
    int NoResize = 1;
    int Scrolling = 1;
};

// The FRAMESET markup of a frame tree and the frames page around it: tag
// and attribute names in upper case, a tab a level, CR LF line ends.
namespace FrameMarkup {

// One record per node, indexed by the node's number less one (its place
// in creation order), with the defaults: frames named "Frame1", "Frame2"...
// in creation order, no source, border, scrolling and no resizing on.
std::vector<FrameInfo> DefaultFrameData(const FrameTree& tree);

// The markup of node and everything below it, indented by level tabs.
// Names and sources are written as text: whatever they hold stays inside
// their quotes and reads back as typed ("&" as "&amp;").
QString BuildFramesetMarkup(const FrameTree& tree, const std::vector<FrameInfo>& data, int node, int level);

// A whole frames page around the frameset markup, the NOFRAMES block after
// the frameset; no line end after its last line.
QString FramesPage(const QString& framesetMarkup);

} // namespace FrameMarkup
