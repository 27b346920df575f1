/*
 * Registers plug-in libraries in the Tools menu, lists the new-document plug-ins and runs a chosen
 * plug-in, giving each registration, each listing step and each run its own clsPlugin built from
 * the stored context. CreatePlugin keeps the new host object in m_created, and StartPlugin takes
 * it out again, so the two are called in that order. A second CreatePlugin replaces the pending
 * object, or clears it if creation fails. LoadPlugins walks the plug-in folder in name order
 * through RegisterPlugin and collects every refusal into one message box.
 */
#include "projects/PluginHost.h"

#include "mainwindow/ToolsMenuPlugins.h"
#include "platform/UiSeam.h"
#include "projects/PluginLibrary.h"
#include "projects/clsPlugin.h"

#include <QStringList>

PluginHost::PluginHost(PluginHostContext context) : m_context(std::move(context)) {}

PluginHost::~PluginHost() = default;

bool PluginHost::CreatePlugin(const QString& componentName, const QString& parameter) {
    auto host = std::make_unique<clsPlugin>(m_context);
    // On failure, any object left pending by an earlier CreatePlugin is dropped too, so a
    // following StartPlugin gives false instead of running a stale plug-in.
    if (!host->CreatePlugin(componentName, parameter)) {
        m_created.reset();
        return false;
    }
    m_created = std::move(host);
    return true;
}

bool PluginHost::StartPlugin(int callingType) {
    // Taken out first: the plug-in may start another plug-in while it runs.
    const std::unique_ptr<clsPlugin> host = std::move(m_created);
    // An empty m_created (no CreatePlugin, or a failed one) gives false. Otherwise a nonzero
    // answer from the plug-in means true. The host object is destroyed when this returns.
    return host && host->StartPlugin(callingType) != 0;
}

void PluginHost::LoadPlugins(ToolsMenuPlugins& tools,
                             const std::function<void(const QString&)>& showMessage) {
    tools.Reset();
    QStringList refused;
    for (const QString& component : PluginLibrary::ComponentNames(PluginLibrary::Folder()))
        RegisterPlugin(component, tools, showMessage, &refused);
    // One message for the whole start-up, each library with its reason.
    if (!refused.isEmpty())
        platform::MsgBox(QStringLiteral("These plugins were not loaded:\r\n\r\n") +
                             refused.join(QStringLiteral("\r\n")),
                         platform::vbExclamation);
}

void PluginHost::RegisterPlugin(const QString& componentName, ToolsMenuPlugins& tools,
                                const std::function<void(const QString&)>& showMessage,
                                QStringList* refused) {
    clsPlugin host(m_context);
    // The host object warns on its own only when no refusal list collects the failures.
    host.WarnOnFailure = refused == nullptr;
    const QString file = componentName + PluginLibrary::Suffix();
    if (!host.CreatePlugin(componentName, QString())) {
        if (refused)
            refused->append(file + QStringLiteral(": ") + host.FailureReason() + u'.');
        return;
    }
    PluginRecord record;
    record.ComponentName = componentName;
    record.Name = host.Name();
    if (showMessage)
        showMessage(QStringLiteral("Loading plugin (") + record.Name + u')');
    record.Version = host.version();
    record.CompanyName = host.CompanyName();
    record.FileDescription = host.FileDescription();
    record.MenuCaption = host.MenuCaption();
    record.Category = host.Category();
    QString refusal;
    // A reason is only asked for when there is a list to put it in. A library refused by the menu
    // is added to the list only when a list is given.
    if (!tools.RegisterPlugin(record, refused ? &refusal : nullptr) && refused)
        refused->append(file + QStringLiteral(": ") + refusal + u'.');
}

std::vector<NewDocumentPlugin> PluginHost::NewDocumentPlugins() {
    std::vector<NewDocumentPlugin> plugins;
    for (const QString& component : PluginLibrary::ComponentNames(PluginLibrary::Folder())) {
        clsPlugin plugin(m_context);
        if (plugin.CreatePlugin(component) && plugin.IsNewDocumentWizardElement())
            plugins.push_back({plugin.Name(), plugin.Icon(), plugin.MenuCaption()});
    }
    return plugins;
}
