// The script wizard's library: its row and its window.
#include "Dev/Plugins/ScriptWizard/frmScriptWizard.h"
#include "Dev/Plugins/common/PluginClass.h"

TQ_WIZARD_PLUGIN(frmScriptWizard)
