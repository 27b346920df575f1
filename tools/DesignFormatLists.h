#pragma once

class DesignSurface;
class QComboBox;

namespace tools {

// Fills the Design view's three format lists once the design editor has
// loaded its document: the block formats the editor offers (in its order),
// the installed font families and the HTML font sizes "1" to "7". updating
// is true while the lists change, so their own handlers send nothing back
// to the editor; it is false again on every way out. A list that is missing
// is passed over; a design editor that offers no block formats leaves that
// list empty while the font lists are still filled.
void FillDesignFormatCombos(DesignSurface* design, QComboBox* blockFormat, QComboBox* fontName,
                            QComboBox* fontSize, bool& updating);

} // namespace tools
