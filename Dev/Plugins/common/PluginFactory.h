#pragma once

#include "Dev/Plugins/common/IPlugin.h"

#include <string>

// Defines the library's factory for the plug-in class PluginClass. The
// component name comes from the build (TQ_PLUGIN_COMPONENT, the library's
// file name without its suffix), so a library renamed on disk no longer
// answers to the name the host derives from its file. Nothing thrown while
// the instance is made leaves the library. Beside the factory the library
// exports the interface version it was built for.
#define TQ_PLUGIN_FACTORY(PluginClass)                                                                       \
    extern "C" __attribute__((visibility("default"))) const int TQPluginInterfaceVersion =                   \
        TQ_PLUGIN_BUILT_FOR_VERSION;                                                                         \
    extern "C" __attribute__((visibility("default"))) tq::IPlugin* TQCreatePlugin(const char* classId,       \
                                                                                  int interfaceVersion) {    \
        try {                                                                                                \
            const std::string expected = std::string(TQ_PLUGIN_COMPONENT) + ".IPlugin";                      \
            if (!classId || expected != classId || interfaceVersion != TQ_PLUGIN_BUILT_FOR_VERSION)          \
                return nullptr;                                                                              \
            return new PluginClass();                                                                        \
        } catch (...) {                                                                                      \
            return nullptr;                                                                                  \
        }                                                                                                    \
    }

// The interface version a library is built for; the build may pin another
// one to make a library that this host must refuse.
#ifndef TQ_PLUGIN_BUILT_FOR_VERSION
#define TQ_PLUGIN_BUILT_FOR_VERSION tq::PluginInterfaceVersion
#endif
