#include "Dev/Plugins/common/PluginClass.h"

namespace tq {

QString PluginClass::Category() {
    return modPlugin::InfoText(modPlugin::Info().Category);
}

// The version block holds no comments, copyright or trademark entries.
QString PluginClass::Comments() {
    return QString();
}

QString PluginClass::CompanyName() {
    return QStringLiteral("Velmora Software LLC");
}

QString PluginClass::FileDescription() {
    return modPlugin::InfoText(modPlugin::Info().FileDescription);
}

QIcon PluginClass::Icon() {
    return modPlugin::GetPluginIcon();
}

Truth PluginClass::IsNewDocumentWizardElement() {
    // ToTruth turns the row's flag into the host's -1 or 0.
    return ToTruth(modPlugin::Info().IsNewDocumentWizardElement);
}

QString PluginClass::LegalCopyright() {
    return QString();
}

QString PluginClass::LegalTrademarks() {
    return QString();
}

QString PluginClass::MenuCaption() {
    return modPlugin::MenuCaption();
}

QString PluginClass::Name() {
    return modPlugin::Name();
}

QString PluginClass::Version() {
    return modPlugin::Version();
}

} // namespace tq
