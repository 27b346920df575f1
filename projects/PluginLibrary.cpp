/*
 * Finds plug-in libraries on disk and creates plug-in instances from them. Folder gives the folder
 * set by SetFolder, or else "plugins/" beside the program. ComponentNames lists library file names
 * without their suffix. CreateInstance checks, in order, the name, the file's presence, the file
 * check, loading, the factory symbol and the interface version, then asks the factory for the
 * class. It stops at the first failure, with a clause in *failure. Libraries loaded here are never
 * unloaded.
 */
#include "projects/PluginLibrary.h"

#include "projects/LibraryFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace PluginLibrary {

namespace {

// Empty until SetFolder is given a folder; an empty value means the default folder is used.
QString& chosenFolder() {
    static QString folder;
    return folder;
}

} // namespace

QString Folder() {
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/");
}

void SetFolder(const QString& folder) {
    // A trailing slash is added so that Folder() + name + Suffix() forms a path: "/tmp/p" becomes
    // "/tmp/p/". An empty folder stays empty and so brings back the default.
    chosenFolder() = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString Suffix() {
    return QString::fromLatin1(tq::PluginLibrarySuffix);
}

QStringList ComponentNames(const QString& folder) {
    QStringList names;
    const QDir dir(folder);
    // Named pipes, sockets and broken links by a library's name are listed
    // too, so that their refusal is told rather than passed over.
    const QStringList files =
        dir.entryList({QStringLiteral("*") + Suffix()}, QDir::Files | QDir::System, QDir::Name);
    for (const QString& file : files)
        names << file.left(file.size() - Suffix().size());
    return names;
}

namespace {

std::unique_ptr<tq::IPlugin> failed(QString* failure, const QString& why) {
    if (failure)
        *failure = why;
    return nullptr;
}

} // namespace

std::unique_ptr<tq::IPlugin> CreateInstance(const QString& componentName, QString* failure) {
    // A slash would reach outside the plug-in folder, and an empty name would name the bare
    // suffix.
    if (componentName.isEmpty() || componentName.contains(u'/'))
        return failed(failure, QStringLiteral("its name is no plug-in name"));
    const QString file = Folder() + componentName + Suffix();
    if (!QFileInfo::exists(file))
        return failed(failure, QStringLiteral("its library is missing"));
    if (const QString refusal = LibraryFileCheck::Refusal(file); !refusal.isEmpty())
        return failed(failure, refusal);
    // The library object is dropped without unloading: the library stays in.
    QLibrary library(file);
    if (!library.load())
        return failed(failure, QStringLiteral("it is not a library that can be loaded"));
    const auto factory = reinterpret_cast<tq::PluginFactory>(library.resolve(tq::PluginFactorySymbol));
    if (!factory)
        return failed(failure, QStringLiteral("it has no plug-in factory"));
    const auto* builtFor = reinterpret_cast<const int*>(library.resolve(tq::PluginVersionSymbol));
    // A library without the version symbol is accepted. Only a value that differs refuses it; for
    // example, 3 against this program's 4 is reported as "an older" interface.
    if (builtFor && *builtFor != tq::PluginInterfaceVersion)
        return failed(failure, QStringLiteral("it was built for %1 plug-in interface (version %2; this "
                                              "program has version %3)")
                                   .arg(*builtFor > tq::PluginInterfaceVersion ? QStringLiteral("a newer")
                                                                               : QStringLiteral("an older"))
                                   .arg(*builtFor)
                                   .arg(tq::PluginInterfaceVersion));
    const QByteArray classId = (componentName + QStringLiteral(".IPlugin")).toUtf8();
    // An exception thrown by the factory is caught, so it gives the same refusal as a factory that
    // returns nullptr.
    try {
        if (tq::IPlugin* instance = factory(classId.constData(), tq::PluginInterfaceVersion))
            return std::unique_ptr<tq::IPlugin>(instance);
    } catch (...) {
    }
    return failed(failure, QStringLiteral("it does not make the plug-in class %1 (was the file renamed?)")
                               .arg(QString::fromUtf8(classId)));
}

} // namespace PluginLibrary
