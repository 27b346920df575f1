/*
 * Decodes two embedded PNG byte arrays into pixmaps and adds both to one icon, so Qt can pick the
 * size nearer to each use.
 */
#include "Dev/Plugins/common/modPlugin.h"
#include "WizardIconImages.h"

#include <QPixmap>

namespace modPlugin {

namespace {

QPixmap pixmapOf(const unsigned char* bytes, std::size_t size) {
    QPixmap pixmap;
    pixmap.loadFromData(bytes, uint(size), "PNG");
    return pixmap;
}

} // namespace

QIcon GetPluginIcon() {
    QIcon icon;
    icon.addPixmap(pixmapOf(kWizardIcon32, sizeof kWizardIcon32));
    icon.addPixmap(pixmapOf(kWizardIcon16, sizeof kWizardIcon16));
    return icon;
}

} // namespace modPlugin
