// The gradient text colour wizard's library: its row and its window.
#include "Dev/Plugins/GradientTextColorWizard/frmGradientTextColorWizard.h"
#include "Dev/Plugins/common/PluginClass.h"

TQ_WIZARD_PLUGIN(frmGradientTextColorWizard)
