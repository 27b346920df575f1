/*
 * Keeps the selector tree as a vector of nodes named by their index. Reset makes numbers 0 to 3
 * the root and the three containers. A hash maps each (parent, text) pair to the first child made
 * with that text, and a free list gives numbers back to Add after Remove. The sheet's order lives
 * in a separate item list: MakeRule inserts a rule where tree order puts it, AppendRule and
 * AppendText add at the end, and Remove takes a whole subtree and its items out. Keys and selector
 * texts are built by following parent links up to a container.
 */
#include "Dev/TQStyleEditor/StyleSheetModel.h"

#include <algorithm>
#include <atomic>

namespace {

// Indexed by FixedNode values, so the order here must match the enum.
const char* const kFixedKeys[] = {"root", "tags", "classes", "ids"};

StyleNode makeNode(const QString& text, const QString& image, int parent) {
    StyleNode node;
    node.text = text;
    node.image = image;
    node.parent = parent;
    return node;
}

// Whether kept text is an @-rule that must stand before every rule.
bool isLeadingAtRule(const QString& text) {
    // These are the @-rules that MakeRule places new rules after, when no earlier-ranked rule
    // comes later.
    for (const char* name : {"@charset", "@import", "@namespace"}) {
        if (text.startsWith(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Items are made on the window's thread and on the threads that read sheets.
quint64 NewSerial() {
    // Atomic, so that threads making items at the same time never get the same serial. It starts
    // at 1, above the default 0 of SheetItem.
    static std::atomic<quint64> next{1};
    return next++;
}

} // namespace

StyleSheetModel::StyleSheetModel() {
    Reset();
}

void StyleSheetModel::Reset() {
    m_nodes.clear();
    m_children.clear();
    m_free.clear();
    m_items.clear();
    // The root is pushed first and gets number 0. The loop gives the containers 1, 2 and 3 in the
    // order of the enum and of kFixedKeys.
    m_nodes.push_back(makeNode(QStringLiteral("Style Sheet"), QStringLiteral("stylesheet"), -1));
    for (const char* text : {"HTML Tags", "Classes", "Unique Ids"}) {
        m_nodes[Root].children.push_back(int(m_nodes.size()));
        m_nodes.push_back(makeNode(QLatin1String(text), QStringLiteral("folder"), Root));
    }
}

int StyleSheetModel::Find(const QString& key) const {
    for (int fixed = Root; fixed <= Ids; ++fixed) {
        if (key == QLatin1String(kFixedKeys[fixed]))
            return fixed;
    }
    // The first word names the container. A blank at 0, or no blank, leaves container at -1. For
    // "classes .a b" the blank is at 7 and the search starts at 8.
    const qsizetype blank = key.indexOf(u' ');
    int container = -1;
    for (int fixed = Tags; fixed <= Ids && blank > 0; ++fixed) {
        if (QStringView(key).left(blank) == QLatin1String(kFixedKeys[fixed]))
            container = fixed;
    }
    if (container < 0)
        return -1;
    // Depth first through the children whose text starts the rest of the
    // key: a part may itself hold blanks.
    std::vector<std::pair<int, qsizetype>> pending{{container, blank + 1}};
    while (!pending.empty()) {
        const auto [node, at] = pending.back();
        pending.pop_back();
        const std::vector<int>& children = m_nodes[size_t(node)].children;
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const QString& text = m_nodes[size_t(*child)].text;
            if (!QStringView(key).mid(at).startsWith(text))
                continue;
            const qsizetype after = at + text.size();
            // The Child check makes a full match count only for the first node made with that
            // text: with two "p" rules, "tags p" finds the earlier one.
            if (after == key.size() && Child(node, text) == *child)
                return *child;
            if (after < key.size() && key[after] == u' ')
                pending.emplace_back(*child, after + 1);
        }
    }
    return -1;
}

int StyleSheetModel::Child(int parent, const QString& text) const {
    return m_children.value({parent, text}, -1);
}

int StyleSheetModel::Add(int parent, const QString& text, const QString& image) {
    StyleNode node = makeNode(text, image, parent);
    int number;
    // Freed numbers are reused, the last freed first. A number can therefore name a different node
    // after Remove, and the item serials tell these apart.
    if (m_free.empty()) {
        number = int(m_nodes.size());
        m_nodes.push_back(std::move(node));
    } else {
        number = m_free.back();
        m_free.pop_back();
        m_nodes[size_t(number)] = std::move(node);
    }
    // value() returns the entry already there, so the hash keeps the first node of a text. A
    // second "p" under Tags is added only as a child.
    m_children.insert({parent, text}, m_children.value({parent, text}, number));
    m_nodes[size_t(parent)].children.push_back(number);
    return number;
}

int StyleSheetModel::preorderRank(int node, std::vector<int>& rank) const {
    // Numbers the nodes in depth-first preorder: Ids is pushed first so Tags pops first, and
    // children are pushed reversed so the first child pops first. Unreached numbers, the root and
    // freed ones, keep -1.
    rank.assign(m_nodes.size(), -1);
    int next = 0;
    std::vector<int> pending{Ids, Classes, Tags};
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        rank[size_t(n)] = next++;
        const std::vector<int>& children = m_nodes[size_t(n)].children;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return rank[size_t(node)];
}

void StyleSheetModel::MakeRule(int node) {
    // Fixed nodes, invalid numbers and nodes that are already rules are left as they are.
    if (!IsNode(node) || node <= Ids || m_nodes[size_t(node)].rule)
        return;
    std::vector<int> rank;
    const int own = preorderRank(node, rank);
    size_t place = 0;
    bool afterRule = false;
    // Place ends up after the last item whose node ranks lower, wherever it stands. Before any
    // such rule it ends up after the last leading @-rule. For [@import, p (rank 1), comment], a
    // node of rank 3 goes to 2 and one of rank 0 goes to 1.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const SheetItem& item = m_items[i];
        if (item.node >= 0 && rank[size_t(item.node)] < own) {
            place = i + 1;
            afterRule = true;
        } else if (!afterRule && item.node < 0 && isLeadingAtRule(item.text)) {
            place = i + 1;
        }
    }
    m_nodes[size_t(node)].rule = true;
    m_items.insert(m_items.begin() + qsizetype(place), SheetItem{node, QString(), NewSerial()});
}

void StyleSheetModel::AppendRule(int node) {
    m_nodes[size_t(node)].rule = true;
    m_items.push_back(SheetItem{node, QString(), NewSerial()});
}

void StyleSheetModel::AppendText(const QString& text) {
    m_items.push_back(SheetItem{-1, text, NewSerial()});
}

void StyleSheetModel::MoveItem(size_t from, size_t to) {
    if (from >= m_items.size() || to >= m_items.size() || from == to)
        return;
    SheetItem item = std::move(m_items[from]);
    // The insert counts in the vector that is already shorter, so the item ends up at index `to`.
    // Moving from 5 to 1 shifts items 1 to 4 up by one.
    m_items.erase(m_items.begin() + qsizetype(from));
    m_items.insert(m_items.begin() + qsizetype(to), std::move(item));
}

void StyleSheetModel::Remove(int node) {
    if (!IsNode(node) || node <= Ids)
        return;
    std::vector<int> doomed{node};
    // The loop goes by index because the vector grows while it runs; it collects the subtree
    // breadth first.
    for (size_t i = 0; i < doomed.size(); ++i) {
        const std::vector<int>& children = m_nodes[size_t(doomed[i])].children;
        doomed.insert(doomed.end(), children.begin(), children.end());
    }
    const int parent = m_nodes[size_t(node)].parent;
    // The node is unlinked first so that the sibling search below cannot pick it again.
    std::erase(m_nodes[size_t(parent)].children, node);
    std::vector<bool> gone(m_nodes.size(), false);
    for (const int n : doomed) {
        gone[size_t(n)] = true;
        const std::pair<int, QString> name{m_nodes[size_t(n)].parent, m_nodes[size_t(n)].text};
        // The hash entry is dropped only where it names a doomed node; another first node of that
        // text keeps its entry.
        if (m_children.value(name, -1) == n)
            m_children.remove(name);
    }
    std::erase_if(m_items, [&](const SheetItem& item) { return item.node >= 0 && gone[size_t(item.node)]; });
    // A node of the same key made later now stands for the key.
    const QString& text = m_nodes[size_t(node)].text;
    for (const int sibling : m_nodes[size_t(parent)].children) {
        if (m_nodes[size_t(sibling)].text == text) {
            m_children.insert({parent, text}, sibling);
            break;
        }
    }
    for (const int n : doomed) {
        // A default node has parent -1, which makes IsNode false until Add reuses the number.
        m_nodes[size_t(n)] = StyleNode();
        m_free.push_back(n);
    }
}

// If the node has no item, every earlier item is counted, so the result is the sheet's number of
// rules with that selector.
int StyleSheetModel::SameSelectorRulesBefore(int node) const {
    if (!IsNode(node) || node <= Ids)
        return 0;
    const QString selector = SelectorText(node);
    int before = 0;
    for (const SheetItem& item : m_items) {
        if (item.node == node)
            break;
        // The last parts differ for almost every other rule: compared first.
        if (item.node >= 0 && m_nodes[size_t(item.node)].text == m_nodes[size_t(node)].text &&
            SelectorText(item.node) == selector)
            ++before;
    }
    return before;
}

bool StyleSheetModel::IsNode(int node) const {
    // Numbers 0 to 3 are always nodes. Others are nodes only while they have a parent, which freed
    // ones lack.
    return node >= 0 && size_t(node) < m_nodes.size() && (node <= Ids || m_nodes[size_t(node)].parent >= 0);
}

QString StyleSheetModel::Key(int node) const {
    if (!IsNode(node))
        return QString();
    if (node <= Ids)
        return QLatin1String(kFixedKeys[node]);
    // For example, part "b" under ".a" in Classes gives "classes" + " " + ".a b".
    return Key(ContainerOf(node)) + u' ' + SelectorText(node);
}

int StyleSheetModel::ContainerOf(int node) const {
    while (IsNode(node) && m_nodes[size_t(node)].parent > Root)
        node = m_nodes[size_t(node)].parent;
    // Climbs until the parent is the root. The root itself has parent -1, so it stays 0 and gives
    // -1.
    return node > Root ? node : -1;
}

QString StyleSheetModel::SelectorText(int node) const {
    if (!IsNode(node) || node <= Ids)
        return QString();
    if (m_nodes[size_t(node)].parent <= Ids)
        return m_nodes[size_t(node)].text;
    std::vector<int> chain;
    qsizetype size = 0;
    // Collects the parts from the node up to the container's child, counting one extra character
    // per part for the blanks.
    for (int up = node; up > Ids; up = m_nodes[size_t(up)].parent) {
        chain.push_back(up);
        size += m_nodes[size_t(up)].text.size() + 1;
    }
    QString text;
    text.reserve(size);
    for (auto part = chain.rbegin(); part != chain.rend(); ++part) {
        if (!text.isEmpty())
            text += u' ';
        text += m_nodes[size_t(*part)].text;
    }
    return text;
}

int StyleSheetModel::SelectorStart(int container) {
    switch (container) {
    case Tags:
        // The container word and its blank, plus one: "tags " is 5 characters, so 6; "classes "
        // gives 9; "ids " gives 5, as does any other value.
        return 6;
    case Classes:
        return 9;
    default:
        return 5;
    }
}
