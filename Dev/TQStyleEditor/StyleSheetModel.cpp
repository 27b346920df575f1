#include "Dev/TQStyleEditor/StyleSheetModel.h"

namespace {

StyleNode makeNode(const QString& key, const QString& text, const QString& image, int parent) {
    StyleNode node;
    node.key = key;
    node.text = text;
    node.image = image;
    node.parent = parent;
    return node;
}

} // namespace

StyleSheetModel::StyleSheetModel() {
    Reset();
}

void StyleSheetModel::Reset() {
    m_nodes.clear();
    m_keys.clear();
    m_free.clear();
    m_nodes.push_back(
        makeNode(QStringLiteral("root"), QStringLiteral("Style Sheet"), QStringLiteral("stylesheet"), -1));
    m_keys.insert(m_nodes[0].key, Root);
    const struct {
        const char* key;
        const char* text;
    } containers[] = {{"tags", "HTML Tags"}, {"classes", "Classes"}, {"ids", "Unique Ids"}};
    for (const auto& c : containers) {
        StyleNode node =
            makeNode(QLatin1String(c.key), QLatin1String(c.text), QStringLiteral("folder"), Root);
        m_keys.insert(node.key, int(m_nodes.size()));
        m_nodes[Root].children.push_back(int(m_nodes.size()));
        m_nodes.push_back(std::move(node));
    }
    leadingAtRules.clear();
    trailingAtRules.clear();
    trailingText.clear();
}

int StyleSheetModel::Find(const QString& key) const {
    return m_keys.value(key, -1);
}

int StyleSheetModel::Add(int parent, const QString& text, const QString& image) {
    StyleNode node = makeNode(m_nodes[size_t(parent)].key + u' ' + text, text, image, parent);
    int number;
    if (m_free.empty()) {
        number = int(m_nodes.size());
        m_nodes.push_back(std::move(node));
    } else {
        number = m_free.back();
        m_free.pop_back();
        m_nodes[size_t(number)] = std::move(node);
    }
    m_keys.insert(m_nodes[size_t(number)].key, number);
    m_nodes[size_t(parent)].children.push_back(number);
    return number;
}

void StyleSheetModel::Remove(int node) {
    if (!IsNode(node) || node <= Ids)
        return;
    std::vector<int> doomed{node};
    for (size_t i = 0; i < doomed.size(); ++i) {
        const std::vector<int>& children = m_nodes[size_t(doomed[i])].children;
        doomed.insert(doomed.end(), children.begin(), children.end());
    }
    std::vector<int>& siblings = m_nodes[size_t(m_nodes[size_t(node)].parent)].children;
    std::erase(siblings, node);
    for (const int n : doomed) {
        m_keys.remove(m_nodes[size_t(n)].key);
        m_nodes[size_t(n)] = StyleNode();
        m_free.push_back(n);
    }
}

bool StyleSheetModel::IsNode(int node) const {
    return node >= 0 && size_t(node) < m_nodes.size() && !m_nodes[size_t(node)].key.isEmpty();
}

int StyleSheetModel::ContainerOf(int node) const {
    while (IsNode(node) && m_nodes[size_t(node)].parent > Root)
        node = m_nodes[size_t(node)].parent;
    return node > Root ? node : -1;
}

QString StyleSheetModel::SelectorText(int node) const {
    const int container = ContainerOf(node);
    if (container < 0 || container == node)
        return QString();
    return m_nodes[size_t(node)].key.mid(SelectorStart(container) - 1);
}

int StyleSheetModel::SelectorStart(int container) {
    switch (container) {
    case Tags:
        return 6;
    case Classes:
        return 9;
    default:
        return 5;
    }
}
