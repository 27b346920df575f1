// The glossary of terms wizard's library: its row and its window.
#include "Dev/Plugins/GlossaryOfTermsWizard/frmGlossaryOfTermsWizard.h"
#include "Dev/Plugins/common/PluginClass.h"

TQ_WIZARD_PLUGIN(frmGlossaryOfTermsWizard)
