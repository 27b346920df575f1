/*
 * Registers loaded plug-ins and places them in the Tools menu after its three fixed entries. Each
 * plug-in's entry sits in a group of the same upper-case category tag, sorted by cleaned caption.
 * RunPluginByCaption finds an entry by its command caption and passes the entry's Data, the
 * component name, to runPlugin. runPlugin first asks for the Document Source view, then has the
 * host create the plug-in and start it with calling type 0. RunNewDocumentPlugin looks the caption
 * up in PluginCaptions instead and starts with type 1.
 */
#include "mainwindow/ToolsMenuPlugins.h"

#include "Dev/Plugins/common/IPlugin.h"
#include "core/TextHelpers.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/PluginHostPort.h"
#include "platform/UiSeam.h"

namespace {

// The Tools entries from this index on belong to plug-ins.
constexpr int kFirstPluginEntry = 3;

// Captions in a group are compared by this key, so "  Beta" and "beta" both give "BETA" and sort
// as equals.
QString sortKey(const QString& caption) {
    return modMain::TrimBlanks(caption).toUpper();
}

} // namespace

ToolsMenuPlugins::ToolsMenuPlugins(MainMenu& menu, PluginHostPort& host,
                                   std::function<bool()> toDocumentSource)
    : m_menu(menu), m_host(host), m_toDocumentSource(std::move(toDocumentSource)) {}

void ToolsMenuPlugins::Reset() {
    PluginAboutText.clear();
    PluginCaptions.clear();
}

// The record is appended before the duplicate check, so a refused plug-in is still listed in
// PluginAboutText.
bool ToolsMenuPlugins::RegisterPlugin(const PluginRecord& plugin, QString* refusal) {
    const QChar bar(QLatin1Char('|'));
    PluginAboutText +=
        plugin.Name + bar + plugin.Version + bar + plugin.CompanyName + bar + plugin.FileDescription + bar;
    // A hit yields the component name stored by the earlier plug-in; the refusal names it together
    // with this plug-in's library file.
    if (const auto taken = PluginCaptions.find(plugin.MenuCaption)) {
        const QString file = plugin.ComponentName + QLatin1String(tq::PluginLibrarySuffix);
        if (refusal) {
            *refusal =
                QStringLiteral("its caption \"%1\" is already taken by %2; remove the duplicate file %3")
                    .arg(plugin.MenuCaption, *taken, file);
            return false;
        }
        platform::MsgBox(QStringLiteral("A plugin with the name '") + plugin.Name +
                             QStringLiteral("' already has been loaded.  Please remove the duplicate plugin "
                                            "file '") +
                             file + QStringLiteral("' from the Tamvex folder."),
                         platform::vbExclamation);
        return false;
    }
    PluginCaptions.add(plugin.MenuCaption, std::make_shared<QString>(plugin.ComponentName));
    // Only this exact spelling hides a plug-in; "hidden" makes a group.
    if (plugin.Category != QLatin1String("Hidden"))
        insertEntry(plugin);
    return true;
}

void ToolsMenuPlugins::insertEntry(const PluginRecord& plugin) {
    MainMenuArray& tools = m_menu[MainMenu::Tools];
    const QString category = modMain::TrimBlanks(plugin.Category).toUpper();
    const QString key = sortKey(plugin.MenuCaption);
    const int n = tools.Count();
    int first = -1;
    // Separators are skipped because their Tag is cleared and would otherwise match a plug-in
    // whose category trims to empty.
    for (int i = kFirstPluginEntry; i < n && first < 0; ++i) {
        if (!tools[i].IsSeparator() && tools[i].Tag == category)
            first = i;
    }
    MainMenuEntry* entry = nullptr;
    if (first < 0) {
        // The separator is created at index max(n, 3), which is the end of the menu unless the
        // menu has fewer than three entries; the new entry then goes after it, at the new Count.
        MainMenuEntry& separator = tools.Create(std::max(n, kFirstPluginEntry));
        separator.Caption = QStringLiteral("-");
        separator.Tag.clear();
        entry = &tools.Create(tools.Count());
    } else {
        // The group ends at the next separator or entry of another category.
        int p = first;
        // Steps past entries of this category whose key is not greater, so an equal key lands
        // after the existing ones. Example: with group ALPHA, GAMMA and new key BETA, p stops at
        // GAMMA and the entry is inserted there; with ZULU, p runs to the group's end.
        while (p < n && !tools[p].IsSeparator() && tools[p].Tag == category &&
               sortKey(tools[p].Caption) <= key)
            ++p;
        entry = p == n ? &tools.Create(n) : &tools.Insert(p);
    }
    entry->Caption = plugin.MenuCaption;
    entry->Tag = category;
    entry->Data = plugin.ComponentName;
}

// Only non-separator entries from index 3 on are compared. The first match wins, so of two entries
// with the same cleaned caption only the earlier one can be run.
int ToolsMenuPlugins::EntryOfCaption(const QString& caption) const {
    const MainMenuArray& tools = m_menu[MainMenu::Tools];
    for (int i = kFirstPluginEntry; i < tools.Count(); ++i) {
        if (!tools[i].IsSeparator() && MainMenu::CommandOfCaption(tools[i].Caption) == caption)
            return i;
    }
    return -1;
}

void ToolsMenuPlugins::RunPluginByCaption(const QString& caption, const QString& parameter) {
    const int entry = EntryOfCaption(caption);
    if (entry >= 0)
        runPlugin(m_menu[MainMenu::Tools][entry].Data, parameter);
}

void ToolsMenuPlugins::RunPluginByCaption(const QString& caption, const QString& parameter,
                                          const QString& componentName) {
    const int entry = EntryOfCaption(caption);
    runPlugin(entry >= 0 ? m_menu[MainMenu::Tools][entry].Data : componentName, parameter);
}

void ToolsMenuPlugins::runPlugin(const QString& componentName, const QString& parameter) {
    // A plug-in works on the source at its selection: it never starts on a
    // selection the user does not see.
    if (!m_toDocumentSource())
        return;
    if (m_host.CreatePlugin(componentName, parameter))
        m_host.StartPlugin(0);
}

bool ToolsMenuPlugins::RunNewDocumentPlugin(const QString& caption) {
    const auto component = PluginCaptions.find(caption);
    // Looking in PluginCaptions rather than the menu finds hidden plug-ins too. The Document
    // Source step is skipped, and each later call runs only if the one before succeeded.
    return component && m_host.CreatePlugin(*component, QString()) && m_host.StartPlugin(1);
}
