#pragma once

#include "Dev/Plugins/common/IPlugin.h"
#include "Dev/Plugins/common/PluginFactory.h"
#include "Dev/Plugins/common/modPlugin.h"

#include <memory>

namespace tq {

// A wizard library of the suite is made of its window, derived from
// frmPlugin, and one line in one of its source files:
//     TQ_WIZARD_PLUGIN(frmTableWizard)
// with `tamvex_add_plugin(TQTableWizard SOURCES ...)` in its folder's
// CMakeLists.txt; the component name picks the library's row.
//
// The one class of a plug-in library: its descriptive properties come from
// the library's row, and StartPlugin runs the framework's start sequence
// around the wizard window. A library differs from the others only in its
// row and its window.
class PluginClass : public IPlugin {
public:
    QString Category() override;
    QString Comments() override;
    QString CompanyName() override;
    QString FileDescription() override;
    QIcon Icon() override;
    Truth IsNewDocumentWizardElement() override;
    QString LegalCopyright() override;
    QString LegalTrademarks() override;
    QString MenuCaption() override;
    QString Name() override;
    QString Version() override;
};

// A plug-in class whose run shows a new Window (derived from frmPlugin).
template <class Window> class WizardPlugin final : public PluginClass {
public:
    Truth StartPlugin(IPluginHost& TQPIPtr) override {
        return modPlugin::StartPlugin(TQPIPtr, [] { return std::unique_ptr<frmPlugin>(new Window()); });
    }
};

// Names the library after its row, as the library is loaded.
struct PluginIdentity {
    explicit PluginIdentity(const PluginInfo& info) { modPlugin::SetInfo(info); }
};

} // namespace tq

// Makes a plug-in library of the suite: its row is found by the component
// name the build gives (a name the table lacks does not compile), and its
// runs show the wizard window Window.
#define TQ_WIZARD_PLUGIN(Window)                                                                             \
    static_assert(tq::FindPluginInfo(TQ_PLUGIN_COMPONENT) != nullptr, "no plug-in row for this library");    \
    TQ_WIZARD_PLUGIN_WITH_INFO(*tq::FindPluginInfo(TQ_PLUGIN_COMPONENT), Window)

// The same for a library with a row of its own (the tests' plug-ins).
#define TQ_WIZARD_PLUGIN_WITH_INFO(Info, Window)                                                             \
    namespace {                                                                                              \
    const tq::PluginIdentity tqPluginIdentity(Info);                                                         \
    }                                                                                                        \
    TQ_PLUGIN_FACTORY(tq::WizardPlugin<Window>)
