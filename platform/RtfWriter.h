#pragma once

#include "core/RunProgress.h"
#include "platform/RtfDocument.h"

#include <QString>
#include <optional>

namespace platform {

// How the body of the RTF written here gives a character: as itself, as an
// escaped symbol ("\\", "\{", "\'e9") or as a control word ("\par",
// "\tab ", "\u1092?"). Whatever reads such RTF can tell from this what it
// would see in place of the character.
enum class RtfWritten { AsItself, AsSymbol, AsControlWord };
RtfWritten WrittenAs(char16_t c);

// Writes rich text in the form the whole-text colouriser takes apart:
//   {\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Face;}}   (the header ends at "}}")
//   {\colortbl \red0\green0\blue0;...}   (only when some text has a colour; no automatic
//                                        first entry, so \cfN counts from 0)
//   \viewkind4\uc1\pard\f0\fsN <body>}
// In the body each change of look is written as \b or \b0, \i or \i0 and \cfN
// followed by one blank; a line break is "\par" followed by CR LF, a tab
// "\tab ", a character outside ASCII "\'hh" (Windows-1252) or "\uN?".
class RtfWriter {
public:
    // autoColor: the colour value written for text in the automatic colour
    // when other text has a colour of its own.
    static QString Write(const RtfDocument& doc, std::int32_t autoColor = 0);
    // The same, telling `live` how far it is; nothing once told to stop.
    static std::optional<QString> Write(const RtfDocument& doc, std::int32_t autoColor,
                                        const modMain::RunProgress& live);
};

} // namespace platform
