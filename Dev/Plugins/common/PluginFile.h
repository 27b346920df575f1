#pragma once

#include <QByteArray>
#include <QString>

// The plug-ins' own file writer, which says whether it wrote (the host's
// Plugin_WriteFile reports nothing). The bytes go to a new file beside the
// target that is then renamed over it: a failed write leaves the old file as
// it was, and a link planted at the name is replaced, never followed. A
// read-only file is left as it is (false).
namespace PluginFile {

bool WriteBytes(const QString& path, const QByteArray& bytes);

// The text as UTF-8, exactly as given (no line end added).
bool WriteText(const QString& path, const QString& text);

} // namespace PluginFile
