/*
 * Adapts the program's shared custom colours, its colour dialog and its colour-text conversions to
 * the ColorSource interface.
 */
#include "controls/ColorSource.h"

#include "core/CustomColors.h"
#include "core/Dialogs.h"
#include "core/HtmlColors.h"

namespace {

class ProgramColorSource final : public ColorSource {
public:
    std::array<int, 16> CustomColors() override {
        std::array<int, 16> colors{};
        for (size_t i = 0; i < colors.size(); ++i)
            colors[i] = modMain::CustomColors()[i];
        return colors;
    }
    int MixColor(QWidget* owner, int startColor) override { return modMain::PickColor(owner, startColor); }
    QString ColorName(int color) override { return modGDI::ColorToHTMLName(color); }
    int ColorOf(const QString& text) override { return modGDI::HTMLToColor(text); }
};

} // namespace

ColorSource& ProgramColors() {
    // Built on the first call and kept for the rest of the run, so every caller gets this same
    // object.
    static ProgramColorSource source;
    return source;
}
