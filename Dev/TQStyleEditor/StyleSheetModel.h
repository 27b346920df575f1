#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// One node of the selector tree. A selector node's key is its parent's key,
// one blank and its own text; its tag is the declaration block.
struct StyleNode {
    QString key;
    QString text;
    QString image;
    QString tag;
    // Comments (and other text that is no rule) that stood before the rule
    // in the file, written back in front of it.
    QString comments;
    int parent = -1;
    std::vector<int> children;
};

// The style sheet being edited, without a window: the four fixed nodes
// ("root", "tags", "classes", "ids"), the selector nodes below them in the
// order they were made, and the parts of the sheet that are no rules of a
// selector: @-rules and trailing text, kept verbatim. Nodes are found by key
// through a hash, so a sheet of thousands of rules parses in linear time.
// Node numbers stay valid until the node is removed or the model reset.
class StyleSheetModel {
public:
    enum FixedNode { Root = 0, Tags = 1, Classes = 2, Ids = 3 };

    StyleSheetModel();

    // Back to the four fixed nodes and nothing else.
    void Reset();

    // The node with this key (exact case), -1 when there is none.
    int Find(const QString& key) const;
    // Adds a node as the last child of `parent`, keyed by the parent's key,
    // a blank and `text`. The caller makes sure the key is new.
    int Add(int parent, const QString& text, const QString& image);
    // Removes the node and everything below it.
    void Remove(int node);

    bool IsNode(int node) const;
    const StyleNode& Node(int node) const { return m_nodes[size_t(node)]; }
    StyleNode& Node(int node) { return m_nodes[size_t(node)]; }

    // The container (Tags, Classes or Ids) the node stands in; -1 for the root.
    int ContainerOf(int node) const;
    // The full selector text of a selector node: its key without the
    // container's word and the blank after it.
    QString SelectorText(int node) const;
    // The number of the first character of the selector text in a key of
    // that container, counted from 1 (6, 9 or 5).
    static int SelectorStart(int container);

    // @charset, @import and @namespace rules, written before every other rule.
    QStringList leadingAtRules;
    // Every other @-rule (and rules without a selector), written after the
    // selectors' rules, in the order read.
    QStringList trailingAtRules;
    // What followed the last rule (comments, stray text), written last.
    QString trailingText;

private:
    std::vector<StyleNode> m_nodes;
    QHash<QString, int> m_keys;
    std::vector<int> m_free;
};
