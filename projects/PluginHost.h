#pragma once

#include "mainwindow/PluginHostPort.h"
#include "projects/PluginHostContext.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class clsPlugin;
class ToolsMenuPlugins;

// The main window's plug-in host: finds the plug-in libraries once while the
// window loads and gives each its Tools-menu entry and About record, and
// creates and starts a plug-in, a fresh host object and instance for every
// registration and every run.
class PluginHost : public PluginHostPort {
public:
    explicit PluginHost(PluginHostContext context);
    ~PluginHost() override;

    // A new host object holding the component's plug-in, kept for the
    // StartPlugin that follows; false (with the host object's warning) when
    // the plug-in cannot be created.
    bool CreatePlugin(const QString& componentName, const QString& parameter) override;
    // Runs the plug-in of the last CreatePlugin and releases it with its
    // host object; the plug-in's answer.
    bool StartPlugin(int callingType) override;
    std::vector<NewDocumentPlugin> NewDocumentPlugins() override;

    // Registers every library of the plugins folder, in name order.
    // showMessage puts a text on the splash window.
    void LoadPlugins(ToolsMenuPlugins& tools, const std::function<void(const QString&)>& showMessage);
    // Registers one library: its About record, its caption (a second plug-in
    // with a caption already registered is refused with a warning) and,
    // unless its category is "Hidden", its Tools-menu entry.
    // With refused given, a library that is not registered is added there
    // ("<file>: <reason>.") instead of being warned about on its own.
    void RegisterPlugin(const QString& componentName, ToolsMenuPlugins& tools,
                        const std::function<void(const QString&)>& showMessage,
                        QStringList* refused = nullptr);

private:
    PluginHostContext m_context;
    std::unique_ptr<clsPlugin> m_created;
};
