#pragma once

#include "platform/Codec.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace modMain {

class TextEscapes;

// Puts a file's bytes at its name, throwing on failure (SaveWholeBytes,
// WriteWholeBytes).
using WriteBytes = void (*)(const QString& path, const QByteArray& bytes);

// How a text's file was written: in which encoding, and the state the write
// left the file in (FileStateOf).
struct WrittenText {
    platform::TextEncoding encoding;
    QString fileState;
};

// A whole text the user saves: `lines` (which gives the text with the line
// ends it is written with), the encoding as the text was read (EncodeKept),
// `write` and the reading of the file's state back run on a thread of their
// own with the window live meanwhile (drawn, an ending heard; the keys typed
// wait for the end, so the text written is the one given). Only a text its
// charset cannot hold comes back to the window's thread, for the user's word
// on UTF-8. Nothing when the user would not have it; errors reach the caller.
std::optional<WrittenText> WriteTextAside(const QString& path, const std::function<QString()>& lines,
                                          platform::TextEncoding encoding, const TextEscapes* escapes,
                                          WriteBytes write);

} // namespace modMain
