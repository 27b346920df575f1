#pragma once

#include "Dev/Plugins/common/IPlugin.h"

#include <QString>
#include <QStringList>
#include <memory>

// Plug-in libraries on disk: the folder beside the program that holds them,
// and the creation of a plug-in's class by its component name (the
// library's file name without its suffix). A library stays loaded once it
// was loaded, since its instances' code lives in it.
namespace PluginLibrary {

// The folder with a trailing "/": "plugins/" beside the running program
// unless SetFolder chose another (tests use a folder of their own).
QString Folder();
void SetFolder(const QString& folder);

// The file suffix of a plug-in library (".so").
QString Suffix();

// The component names of the libraries in the folder, in name order: every
// file named as a library is, whatever it is (a named pipe among them), for
// CreateInstance to refuse with why; folders are not.
QStringList ComponentNames(const QString& folder);

// A new instance of the component's class "<component>.IPlugin", or
// nullptr when the library is missing, is no plug-in, lacks the factory,
// was built for another interface version or refuses the class id; then
// *failure (when given) says which, as a clause ("it has no plug-in factory").
std::unique_ptr<tq::IPlugin> CreateInstance(const QString& componentName, QString* failure = nullptr);

} // namespace PluginLibrary
