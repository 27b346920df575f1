/*
 * Holds the one progress target the colouriser reports to; nullptr until one is installed.
 */
#include "editor/ColorizerProgress.h"

namespace modMain {

namespace {
ColorizerProgress* g_target = nullptr;
}

ColorizerProgress* ColorizeProgressTarget() {
    return g_target;
}

void SetColorizeProgressTarget(ColorizerProgress* target) {
    g_target = target;
}

} // namespace modMain
