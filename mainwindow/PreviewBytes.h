#pragma once

#include "platform/Codec.h"

#include <QByteArray>
#include <QString>
#include <optional>

class SourceEditorPort;
namespace modMain {
class LiveRun;
}

namespace modMain {

// The bytes of the preview of the page the editor holds, to be written to
// `file`: its publishing tags expanded (inserted files looked for in
// `folder`), with the save format's line ends, in `encoding`, the charset
// the page was read in. The page is read from the editor a piece at a time
// and every step over it lets `live`'s window live, so a large page holds
// the window no longer than a piece. Nothing when the run was told to stop
// or the user declined a character the charset cannot hold.
std::optional<QByteArray> PreviewBytes(const SourceEditorPort& editor, const QString& folder,
                                       platform::TextEncoding encoding, const QString& file, LiveRun& live);

} // namespace modMain
