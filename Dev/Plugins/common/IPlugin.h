#pragma once

#include <QIcon>
#include <QString>
#include <cstdint>

namespace tq {

class IPluginHost;

// The version of the contract between the main program and its plug-ins. A
// plug-in built for another version refuses to be created, so that neither
// side calls through a table of members laid out differently.
constexpr int PluginInterfaceVersion = 1;

// Truth values as they cross between host and plug-in: -1 true, 0 false.
using Truth = std::int32_t;
constexpr Truth TruthTrue = -1;
constexpr Truth TruthFalse = 0;
inline Truth ToTruth(bool value) {
    return value ? TruthTrue : TruthFalse;
}

// How the host started a plug-in.
enum CALLINGTYPEENUM : std::int32_t {
    CT_NORMAL = 0,           // the Tools menu or a command
    CT_NEWDOCUMENTWIZARD = 1 // the New Document dialog
};

// The one class of a plug-in library. The host creates an instance through
// the library's factory, reads its descriptive properties, and runs it with
// StartPlugin, handing over the host object for the length of that call.
// No member lets an exception out: a plug-in that fails says so by its
// result (StartPlugin false) or by empty texts.
class IPlugin {
public:
    virtual ~IPlugin() = default;

    // Runs the plug-in (its wizard, modally) and returns when it is done;
    // the host object is valid only until then.
    virtual Truth StartPlugin(IPluginHost& TQPIPtr) = 0;
    // The Tools-menu group: "Wizard", "Extra Wizard", "Internet Wizard" or
    // "Hidden" (no menu entry).
    virtual QString Category() = 0;
    virtual QString Comments() = 0;
    virtual QString CompanyName() = 0;
    virtual QString FileDescription() = 0;
    virtual QIcon Icon() = 0;
    virtual Truth IsNewDocumentWizardElement() = 0;
    virtual QString LegalCopyright() = 0;
    virtual QString LegalTrademarks() = 0;
    // The Tools-menu caption, ending in "...".
    virtual QString MenuCaption() = 0;
    // MenuCaption without "..." and "&"; names the plug-in's settings section.
    virtual QString Name() = 0;
    // Major, two-digit minor and four-digit revision joined by ".".
    virtual QString Version() = 0;
};

// The one symbol a plug-in library exports. It answers with a new instance
// when classId is the library's component name followed by ".IPlugin" and
// interfaceVersion is the version the library was built for, otherwise
// nullptr. The caller owns the instance.
using PluginFactory = IPlugin* (*)(const char* classId, int interfaceVersion);
constexpr const char* PluginFactorySymbol = "TQCreatePlugin";
// An int the library exports beside its factory: the interface version it
// was built for, so that the host can say why it refuses a library.
constexpr const char* PluginVersionSymbol = "TQPluginInterfaceVersion";
// A plug-in library's file is its component name followed by this.
constexpr const char* PluginLibrarySuffix = ".so";

} // namespace tq
