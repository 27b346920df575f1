// The quick start wizard's library: its row and its window.
#include "Dev/Plugins/QuickStartWizard/frmQuickStartWizard.h"
#include "Dev/Plugins/common/PluginClass.h"

TQ_WIZARD_PLUGIN(frmQuickStartWizard)
