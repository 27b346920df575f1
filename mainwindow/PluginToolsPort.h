#pragma once

#include "mainwindow/ToolsMenuPlugins.h"
#include "mainwindow/ToolsPort.h"

// The editing tools as far as the plug-in host serves them: a command name
// that no other handler knows ends, as the element insertion's last resort,
// at the plug-in whose Tools-menu caption it is. Every other tool does
// nothing yet.
class PluginToolsPort : public ToolsPort {
public:
    void InsertElement(const QString& name) override {
        if (plugins)
            plugins->RunPluginByCaption(name, QString());
    }

    ToolsMenuPlugins* plugins = nullptr;
};
