/*
 * Keeps the frame nodes in one vector in creation order, so a node's index is its identity, and
 * each node records its parent index and an ordered list of child indices. Adding a node appends
 * it to the vector, then links it into its parent's children. Static helpers read the fields
 * packed into a node's text, or format a text or key from a number.
 */
#include "Dev/Plugins/FrameWizard/FrameTree.h"

#include "platform/VbConvert.h"

#include <algorithm>

void FrameTree::Clear() {
    m_nodes.clear();
}

int FrameTree::add(int parent, const QString& text) {
    // The key is "F" plus the text's first two characters, so text "07   50" gives key "F07". The
    // key is set only here, and SetText never changes it.
    m_nodes.push_back(Node{QStringLiteral("F") + text.left(2), text, parent, {}});
    return Count() - 1;
}

int FrameTree::AddRoot(const QString& text) {
    return add(-1, text);
}

int FrameTree::AddChild(int parent, const QString& text) {
    const int node = add(parent, text);
    m_nodes[std::size_t(parent)].children.push_back(node);
    return node;
}

// The sibling must not be the root, whose parent is -1, and must already be a child of its parent,
// so that the find lands on it.
int FrameTree::AddAfter(int sibling, const QString& text) {
    const int parent = Parent(sibling);
    const int node = add(parent, text);
    std::vector<int>& children = m_nodes[std::size_t(parent)].children;
    children.insert(std::find(children.begin(), children.end(), sibling) + 1, node);
    return node;
}

// Linear scan that returns the first node with that key, or -1 when no node has it.
int FrameTree::Find(const QString& key) const {
    for (int i = 0; i < Count(); ++i)
        if (m_nodes[std::size_t(i)].key == key)
            return i;
    return -1;
}

int FrameTree::NumberOf(const QString& text) {
    // Only the first two characters are read, so "07ROW50" gives 7.
    return int(platform::Val(text.left(2)));
}

bool FrameTree::IsColumns(const QString& text) {
    return text.mid(2, 3) == QLatin1String("COL");
}

QString FrameTree::SizeText(const QString& text) {
    // Everything from the sixth character on, so "07   50" gives "50".
    return text.mid(5);
}

double FrameTree::Size(const QString& text) {
    return platform::Val(SizeText(text));
}

QString FrameTree::LeafText(int number, int size) {
    return QStringLiteral("%1   %2").arg(number, 2, 10, QLatin1Char('0')).arg(size);
}

QString FrameTree::KeyOf(int number) {
    return QStringLiteral("F%1").arg(number, 2, 10, QLatin1Char('0'));
}
