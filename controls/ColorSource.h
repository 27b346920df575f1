#pragma once

#include <QString>
#include <array>

class QWidget;

// Where a colour button and its pop-up take their custom colours, mix a new
// colour and turn colours into texts and back. The program has one source
// over its shared custom colours and its colour dialog; a plug-in brings its
// own, so its pop-up shows the plug-in's custom cells and its Mix cell goes
// through the plug-in's route to the host's dialog.
class ColorSource {
public:
    virtual ~ColorSource() = default;
    // The sixteen custom colours as they stand now.
    virtual std::array<int, 16> CustomColors() = 0;
    // The colour dialog owned by `owner`, starting at startColor (-1: at
    // its own default): the colour chosen, or -1 when the choice was
    // cancelled or the dialog could not be shown.
    virtual int MixColor(QWidget* owner, int startColor) = 0;
    // The text a chosen colour is handed on as (a colour name or "#RRGGBB").
    virtual QString ColorName(int color) = 0;
    // The colour of such a text, -1 for a text that names no colour.
    virtual int ColorOf(const QString& text) = 0;
};

// The program's own source: modMain's custom colours, its colour dialog and
// the program's colour texts (names as the colour-names option says).
ColorSource& ProgramColors();
