// The publish wizard's library: its row and its window.
#include "Dev/Plugins/PublishWizard/frmPublishWizard.h"
#include "Dev/Plugins/common/PluginClass.h"

TQ_WIZARD_PLUGIN(frmPublishWizard)
