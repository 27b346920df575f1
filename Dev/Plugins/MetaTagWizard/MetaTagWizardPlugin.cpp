// The META tag wizard's library: its row and its window.
#include "Dev/Plugins/MetaTagWizard/frmMetaTagWizard.h"
#include "Dev/Plugins/common/PluginClass.h"

TQ_WIZARD_PLUGIN(frmMetaTagWizard)
