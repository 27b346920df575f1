#pragma once

#include "Dev/Plugins/FrameWizard/FrameTree.h"

#include <QStringList>

// A frame's rectangle in pixels of the sample box; all four edges belong
// to the frame.
struct FrameRect {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
};

// The result of the hit test: the number of the frame found (0 when none)
// and its rectangle.
struct FrameHit {
    int Number = 0;
    FrameRect Rect;
};

// What the frame wizard designs: the frame tree, the number the next node
// takes, the templates that fill it, and the clicks that divide its frames
// in a drawing area of a given size. No window is needed.
class FrameSet {
public:
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    // A click adds at most two nodes, so numbers stay at two digits.
    static constexpr int kFrameLimit = 90;

    FrameSet() { LoadTemplate(0); }

    // The template list's entries, in order; the index is the template.
    static QStringList TemplateNames();
    // Rebuilds the tree from template n (0 and any unknown n: one frame).
    void LoadTemplate(int n);

    const FrameTree& Tree() const { return m_tree; }
    int NextFrameNumber() const { return m_next; }

    // The root's rectangle in a drawing area of width by height pixels.
    static FrameRect RootRect(int width, int height);
    // The child's rectangle within its frameset's rectangle, each edge
    // rounded to the nearest pixel, halves to even.
    FrameRect ChildRect(int node, int child, const FrameRect& rect) const;
    // The frame (leaf) under (x, y) within node's rectangle; a point on the
    // line shared by two children belongs to the first of them.
    FrameHit FindFrameAt(int node, const FrameRect& rect, double x, double y) const;

    // A construction click at (x, y) in a drawing area of width by height:
    // the left button adds a horizontal separator, any other a vertical one;
    // where the clicked frame's parent already runs that way (middle button
    // excepted) a new sibling is inserted, otherwise the frame is split in
    // two. False, with the tree unchanged, once the limit is reached or
    // when the point lies outside every frame.
    bool ConstructionClick(int button, double x, double y, int width, int height);

private:
    // Start and end percent of a child along its parent's direction.
    void childSpan(int node, int child, double& start, double& end) const;
    void split(int hit, int percent);
    void insert(int hit, int percent);

    FrameTree m_tree;
    int m_next = 2;
};
