#pragma once

// Stand-ins for the whole-text colouriser and the special-character record
// until their own files reach this branch; same interfaces, own namespace.
#include <QString>

namespace editor::standin {
QString ColorizeRTF(const QString& Text, int DocType, bool ShowProgress);
int TagCategory(const QString& TagName);

class clsSpecialCharacter {
public:
    QString ASCIICode;
    QString CharacterCode;
    QString Caption;
    QString Description;
};

} // namespace editor::standin
