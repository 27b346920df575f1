#pragma once

#include <QIcon>
#include <QString>
#include <vector>

// A plug-in that makes new documents, as the New Document dialog lists it.
struct NewDocumentPlugin {
    QString name;
    QIcon icon;
    QString menuCaption;
};

// The plug-in host: creates a plug-in by its component name, keeping the
// parameter for it, and starts it with a calling type (0 from the Tools
// menu, 1 as a new-document plug-in). Until the plug-in host lands no
// plug-in can be created and both answer false.
class PluginHostPort {
public:
    virtual ~PluginHostPort() = default;

    virtual bool CreatePlugin(const QString&, const QString&) { return false; }
    virtual bool StartPlugin(int) { return false; }
    // The new-document plug-ins of the plug-in folder, each created afresh
    // for this listing; a plug-in that cannot be created is left out.
    virtual std::vector<NewDocumentPlugin> NewDocumentPlugins() { return {}; }
};
