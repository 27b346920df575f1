#pragma once

#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// One node of the selector tree. A selector node's key is its parent's key,
// one blank and its own text; its tag is the declaration block.
struct StyleNode {
    QString text;
    QString image;
    QString tag;
    int parent = -1;
    std::vector<int> children;
    // Whether the node is a rule of the sheet, written in its place. A node
    // that only stands for the first parts of a contextual selector is none.
    bool rule = false;
};

// One piece of the sheet in the order the sheet holds them: the rule of a
// selector node, or text kept as it was read (a comment, an @-rule, text
// that is no rule).
struct SheetItem {
    int node = -1;
    QString text;
    // Unique to the item among every model's items: what was written of it
    // is known again (WrittenSheet), even after a node's number is reused.
    quint64 serial = 0;
};

// The style sheet being edited, without a window: the four fixed nodes
// ("root", "tags", "classes", "ids") with the selector nodes below them, and
// the sheet's rules, comments and @-rules in their order. Two rules for one
// selector are two nodes of one key, each with its own block. Nodes are found
// by parent and text through a hash, so a sheet of thousands of rules parses
// in linear time. Node numbers stay valid until the node is removed or the
// model reset.
class StyleSheetModel {
public:
    enum FixedNode { Root = 0, Tags = 1, Classes = 2, Ids = 3 };

    StyleSheetModel();

    // Back to the four fixed nodes and nothing else.
    void Reset();

    // The first node made with this key (exact case), -1 when there is none.
    int Find(const QString& key) const;
    // The first child of `parent` made with this text, -1 when there is none.
    int Child(int parent, const QString& text) const;
    // Adds a node as the last child of `parent`, with the key of the
    // parent's key, a blank and `text`; it is no rule yet.
    int Add(int parent, const QString& text, const QString& image);
    // Makes the node a rule placed where the sheet's tree order puts it:
    // after the last rule of a node before it (tags, then classes, then ids,
    // each depth first), or after the leading @-rules.
    void MakeRule(int node);
    // Makes the node a rule placed at the end of the sheet.
    void AppendRule(int node);
    // Appends text kept as read.
    void AppendText(const QString& text);
    // Removes the node, everything below it and their rules.
    void Remove(int node);

    bool IsNode(int node) const;
    const StyleNode& Node(int node) const { return m_nodes[size_t(node)]; }
    StyleNode& Node(int node) { return m_nodes[size_t(node)]; }
    QString Key(int node) const;

    // The container (Tags, Classes or Ids) the node stands in; -1 for the root.
    int ContainerOf(int node) const;
    // The full selector text of a selector node: its key without the
    // container's word and the blank after it.
    QString SelectorText(int node) const;
    // The number of the first character of the selector text in a key of
    // that container, counted from 1 (6, 9 or 5).
    static int SelectorStart(int container);

    // How many rules of the node's selector the sheet holds before the node's own.
    int SameSelectorRulesBefore(int node) const;

    // The rules, comments and @-rules in the sheet's order.
    const std::vector<SheetItem>& Items() const { return m_items; }
    // Puts the kept text of item `from` at `to` (both item numbers).
    void MoveItem(size_t from, size_t to);

private:
    int preorderRank(int node, std::vector<int>& rank) const;

    std::vector<StyleNode> m_nodes;
    QHash<std::pair<int, QString>, int> m_children;
    std::vector<int> m_free;
    std::vector<SheetItem> m_items;
};
