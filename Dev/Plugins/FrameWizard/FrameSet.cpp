/*
 * Holds the frame tree being designed and the next frame number to hand out, and maps between the
 * tree and screen rectangles. LoadTemplate fills the tree from a built-in table of layouts.
 * ChildRect and FindFrameAt both use childSpan to turn a child's percentage into a pixel span of
 * its parent, so drawing and hit-testing agree. ConstructionClick hit-tests a click, then either
 * divides the clicked frame into two children or inserts a sibling beside it, advancing m_next. As
 * the writes below show, node texts keep the direction in characters 2 to 4 and the size after the
 * fifth character.
 */
#include "Dev/Plugins/FrameWizard/FrameSet.h"

#include "platform/VbConvert.h"

#include <cmath>
#include <vector>

namespace {

// One node of a layout: its text and the key of its parent, which must be listed earlier so that
// Find can resolve it.
struct TemplateNode {
    const char* text;
    const char* parent; // nullptr for the root
};

struct FrameTemplate {
    const char* name;
    std::vector<TemplateNode> nodes;
    // The number the first frame added by a click gets, one past the highest node number in the
    // layout.
    int next;
};

const std::vector<FrameTemplate>& templates() {
    static const std::vector<FrameTemplate> table{
        {"Blank Frameset", {{"01", nullptr}}, 2},
        {"Single Sidepane", {{"01COL", nullptr}, {"02   20", "F01"}, {"03   80", "F01"}}, 4},
        {"Top Banner", {{"01ROW", nullptr}, {"02   15", "F01"}, {"03   85", "F01"}}, 4},
        {"Bottom Banner", {{"01ROW", nullptr}, {"02   85", "F01"}, {"03   15", "F01"}}, 4},
        {"Double Content", {{"01ROW", nullptr}, {"02   50", "F01"}, {"03   50", "F01"}}, 4},
        {"Sidebar / Double Content",
         {{"01COL", nullptr}, {"02   20", "F01"}, {"03ROW80", "F01"}, {"04   50", "F03"}, {"05   50", "F03"}},
         6},
        {"Sidebar / Top Banner",
         {{"01COL", nullptr}, {"02   20", "F01"}, {"03ROW80", "F01"}, {"04   15", "F03"}, {"05   85", "F03"}},
         6},
        {"Sidebar / Bottom Banner",
         {{"01COL", nullptr}, {"02   20", "F01"}, {"03ROW80", "F01"}, {"04   85", "F03"}, {"05   15", "F03"}},
         6},
        {"Double Sidebar",
         {{"01COL", nullptr}, {"02ROW20", "F01"}, {"03   80", "F01"}, {"04   30", "F02"}, {"05   70", "F02"}},
         6},
        {"Double Sidebar / Top Banner",
         {{"01COL", nullptr},
          {"02ROW20", "F01"},
          {"03ROW80", "F01"},
          {"04   50", "F02"},
          {"05   50", "F02"},
          {"06   15", "F03"},
          {"07   85", "F03"}},
         8},
        {"Full Top Banner / Sidebar",
         {{"01ROW", nullptr}, {"02   15", "F01"}, {"03COL85", "F01"}, {"04   20", "F03"}, {"05   80", "F03"}},
         6},
        {"Double Top Banner / Sidebar",
         {{"01ROW", nullptr},
          {"02COL15", "F01"},
          {"03   50", "F02"},
          {"04   50", "F02"},
          {"05COL85", "F01"},
          {"06   20", "F05"},
          {"07   80", "F05"}},
         8},
    };
    return table;
}

int rounded(double value) {
    // Halves go to the even neighbour, so 79.5 becomes 80 and 78.5 becomes 78.
    return int(platform::RoundHalfEven(value));
}

} // namespace

QStringList FrameSet::TemplateNames() {
    QStringList names;
    for (const FrameTemplate& row : templates())
        names << QString::fromLatin1(row.name);
    return names;
}

void FrameSet::LoadTemplate(int n) {
    const auto& table = templates();
    // Any index outside 1 to the last row, including 0 and negatives, loads the blank frameset.
    const FrameTemplate& row = table[n >= 1 && n < int(table.size()) ? std::size_t(n) : 0];
    m_tree.Clear();
    for (const TemplateNode& node : row.nodes) {
        const QString text = QString::fromLatin1(node.text);
        if (node.parent)
            m_tree.AddChild(m_tree.Find(QString::fromLatin1(node.parent)), text);
        else
            m_tree.AddRoot(text);
    }
    m_next = row.next;
}

FrameRect FrameSet::RootRect(int width, int height) {
    // Right and Bottom are the last pixel, so a 400 by 300 area spans 0..399 and 0..299.
    return FrameRect{0, width - 1, 0, height - 1};
}

void FrameSet::childSpan(int node, int child, double& start, double& end) const {
    start = 0;
    // Accumulates sibling sizes in child order: with children sized 20 and 80, the second child
    // spans 20 to 100.
    for (int sibling : m_tree.Children(node)) {
        end = start + FrameTree::Size(m_tree.Text(sibling));
        if (sibling == child)
            return;
        start = end;
    }
}

FrameRect FrameSet::ChildRect(int node, int child, const FrameRect& rect) const {
    double start = 0, end = 0;
    childSpan(node, child, start, end);
    FrameRect result = rect;
    // Only the axis the node divides along is scaled, and neighbours share their edge pixel: on
    // 0..399 with sizes 20 and 80, the first child spans 0..80 (79.8 rounded) and the second spans
    // 80..399.
    if (FrameTree::IsColumns(m_tree.Text(node))) {
        result.Left = rounded(rect.Left + start / 100 * (rect.Right - rect.Left));
        result.Right = rounded(rect.Left + end / 100 * (rect.Right - rect.Left));
    } else {
        result.Top = rounded(rect.Top + start / 100 * (rect.Bottom - rect.Top));
        result.Bottom = rounded(rect.Top + end / 100 * (rect.Bottom - rect.Top));
    }
    return result;
}

FrameHit FrameSet::FindFrameAt(int node, const FrameRect& rect, double x, double y) const {
    if (!m_tree.HasChildren(node)) {
        // Bounds are inclusive, matching the inclusive rectangles; a point off the leaf gives an
        // empty hit.
        if (x < rect.Left || x > rect.Right || y < rect.Top || y > rect.Bottom)
            return {};
        return FrameHit{FrameTree::NumberOf(m_tree.Text(node)), rect};
    }
    const bool columns = FrameTree::IsColumns(m_tree.Text(node));
    const double from = columns ? rect.Left : rect.Top;
    const double extent = columns ? rect.Right - rect.Left : rect.Bottom - rect.Top;
    const double at = columns ? x : y;
    for (int child : m_tree.Children(node)) {
        double start = 0, end = 0;
        childSpan(node, child, start, end);
        // Children whose span misses the point along the dividing axis are skipped. On a shared
        // edge the earlier child is tried first, and the later one only if that finds nothing.
        if (from + start / 100 * extent > at || from + end / 100 * extent < at)
            continue;
        const FrameHit hit = FindFrameAt(child, ChildRect(node, child, rect), x, y);
        if (hit.Number > 0)
            return hit;
    }
    return {};
}

bool FrameSet::ConstructionClick(int button, double x, double y, int width, int height) {
    // Once the next number reaches kFrameLimit, clicks add no frames.
    if (m_next >= kFrameLimit)
        return false;
    const FrameHit hit =
        FindFrameAt(0, RootRect(width, height), platform::RoundHalfEven(x), platform::RoundHalfEven(y));
    const int hitNode = m_tree.Find(FrameTree::KeyOf(hit.Number));
    if (hit.Number == 0 || hitNode < 0)
        return false;

    // The left button adds a row separator at the click's height; any other button adds a column
    // separator at its x.
    const bool rows = button == LeftButton;
    // For a frame spanning Top 0 to Bottom 299 with y at 90, before is 90 and percent is
    // floor(30.1) = 30.
    const double before = rows ? y - hit.Rect.Top : x - hit.Rect.Left;
    const double extent = rows ? hit.Rect.Bottom - hit.Rect.Top : hit.Rect.Right - hit.Rect.Left;
    // A frame without extent that way leaves nothing before the separator.
    const int percent = extent == 0 ? 0 : int(std::floor(before / extent * 100));

    const int parent = m_tree.Parent(hitNode);
    const bool parentColumns = parent >= 0 && FrameTree::IsColumns(m_tree.Text(parent));
    // When the parent is already divided the same way, the new frame becomes a sibling of the
    // clicked one; otherwise the clicked frame itself is divided.
    const bool sameWay =
        parent >= 0 && ((rows && !parentColumns) || (button == RightButton && parentColumns));
    const int target = sameWay ? parent : hitNode;
    // Padding to five characters turns a bare "01" into "01ROW" and "02   20" into "02ROW20",
    // keeping the size after the fifth character.
    QString text = m_tree.Text(target).leftJustified(5, QLatin1Char(' '));
    text.replace(2, 3, rows ? QStringLiteral("ROW") : QStringLiteral("COL"));
    m_tree.SetText(target, text);

    if (sameWay)
        insert(hitNode, percent);
    else
        split(hitNode, percent);
    return true;
}

void FrameSet::split(int hit, int percent) {
    // The two new leaves split the frame into percent and 100 - percent: a click at 30 gives
    // children of 30 and 70, numbered m_next and m_next + 1.
    m_tree.AddChild(hit, FrameTree::LeafText(m_next, percent));
    m_tree.AddChild(hit, FrameTree::LeafText(m_next + 1, 100 - percent));
    m_next += 2;
}

void FrameSet::insert(int hit, int percent) {
    const QString text = m_tree.Text(hit);
    const int share = int(FrameTree::Size(text));
    // The clicked frame keeps the floored fraction of its own share and the new sibling takes the
    // rest, so the siblings' total is unchanged: a share of 80 at 25 percent keeps 20 and adds 60.
    const int kept = int(std::floor(percent / 100.0 * share));
    m_tree.SetText(hit, text.left(5) + QString::number(kept));
    m_tree.AddAfter(hit, FrameTree::LeafText(m_next, share - kept));
    m_next += 1;
}
