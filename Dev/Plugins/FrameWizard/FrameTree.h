#pragma once

#include <QString>
#include <vector>

// The frameset as an ordered tree of frame nodes, kept in creation order.
// A node's key is "F" and its number in two digits; its text packs the
// number (characters 1-2), the split direction ("ROW", "COL" or three
// blanks, characters 3-5) and the size in percent of its parent (from
// character 6). Nodes are addressed by their index in creation order
// (0 for the root); -1 stands for no node.
class FrameTree {
public:
    void Clear();
    int AddRoot(const QString& text);
    // Adds a node as the last child of `parent`.
    int AddChild(int parent, const QString& text);
    // Adds a node as the next sibling right after `sibling`.
    int AddAfter(int sibling, const QString& text);

    int Count() const { return int(m_nodes.size()); }
    int Find(const QString& key) const;
    QString Key(int node) const { return m_nodes[std::size_t(node)].key; }
    QString Text(int node) const { return m_nodes[std::size_t(node)].text; }
    void SetText(int node, const QString& text) { m_nodes[std::size_t(node)].text = text; }
    int Parent(int node) const { return m_nodes[std::size_t(node)].parent; }
    const std::vector<int>& Children(int node) const { return m_nodes[std::size_t(node)].children; }
    bool HasChildren(int node) const { return !Children(node).empty(); }

    // Fields of a node text.
    static int NumberOf(const QString& text);
    // Anything but "COL" reads as rows.
    static bool IsColumns(const QString& text);
    static QString SizeText(const QString& text);
    static double Size(const QString& text);
    // The text of an undivided node: number, three blanks, size.
    static QString LeafText(int number, int size);
    static QString KeyOf(int number);

private:
    struct Node {
        QString key;
        QString text;
        int parent = -1;
        std::vector<int> children;
    };
    int add(int parent, const QString& text);

    std::vector<Node> m_nodes;
};
