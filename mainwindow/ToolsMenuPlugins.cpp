#include "mainwindow/ToolsMenuPlugins.h"

#include "core/TextHelpers.h"
#include "mainwindow/MainMenu.h"
#include "mainwindow/PluginHostPort.h"

namespace {

// The Tools entries from this index on belong to plug-ins.
constexpr int kFirstPluginEntry = 3;

QString sortKey(const QString& caption) {
    return modMain::TrimBlanks(caption).toUpper();
}

} // namespace

ToolsMenuPlugins::ToolsMenuPlugins(MainMenu& menu, PluginHostPort& host,
                                   std::function<void()> toDocumentSource)
    : m_menu(menu), m_host(host), m_toDocumentSource(std::move(toDocumentSource)) {}

void ToolsMenuPlugins::RegisterPlugin(const PluginRecord& plugin) {
    const QChar bar(QLatin1Char('|'));
    PluginAboutText +=
        plugin.Name + bar + plugin.Version + bar + plugin.CompanyName + bar + plugin.FileDescription + bar;
    const QString category = modMain::TrimBlanks(plugin.Category).toUpper();
    if (category == QLatin1String("HIDDEN"))
        return;
    MainMenuArray& tools = m_menu[MainMenu::Tools];
    const QString key = sortKey(plugin.MenuCaption);
    int before = -1;
    int lastOfCategory = -1;
    for (int i = kFirstPluginEntry; i < tools.Count(); ++i) {
        const MainMenuEntry& entry = tools[i];
        if (entry.Tag != category || entry.IsSeparator())
            continue;
        lastOfCategory = i;
        if (before < 0 && sortKey(entry.Caption) > key)
            before = i;
    }
    MainMenuEntry* entry = nullptr;
    if (lastOfCategory < 0) {
        MainMenuEntry& separator = tools.Create(std::max(tools.Count(), kFirstPluginEntry));
        separator.Caption = QStringLiteral("-");
        separator.Tag = category;
        entry = &tools.Create(tools.Count());
    } else {
        entry = &tools.Insert(before >= 0 ? before : lastOfCategory + 1);
    }
    entry->Caption = plugin.MenuCaption;
    entry->Tag = category;
    entry->Data = plugin.ComponentName;
}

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
    if (entry < 0)
        return;
    m_toDocumentSource();
    if (m_host.CreatePlugin(m_menu[MainMenu::Tools][entry].Data, parameter))
        m_host.StartPlugin(0);
}
