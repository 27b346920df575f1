#include "projects/PluginLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace PluginLibrary {

namespace {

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
    chosenFolder() = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString Suffix() {
    return QString::fromLatin1(tq::PluginLibrarySuffix);
}

QStringList ComponentNames(const QString& folder) {
    QStringList names;
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*") + Suffix()}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files)
        names << file.left(file.size() - Suffix().size());
    return names;
}

std::unique_ptr<tq::IPlugin> CreateInstance(const QString& componentName) {
    if (componentName.isEmpty() || componentName.contains(u'/'))
        return nullptr;
    // The library object is dropped without unloading: the library stays in.
    QLibrary library(Folder() + componentName + Suffix());
    if (!library.load())
        return nullptr;
    const auto factory = reinterpret_cast<tq::PluginFactory>(library.resolve(tq::PluginFactorySymbol));
    if (!factory)
        return nullptr;
    const QByteArray classId = (componentName + QStringLiteral(".IPlugin")).toUtf8();
    try {
        return std::unique_ptr<tq::IPlugin>(factory(classId.constData(), tq::PluginInterfaceVersion));
    } catch (...) {
        return nullptr;
    }
}

} // namespace PluginLibrary
