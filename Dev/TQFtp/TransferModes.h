#pragma once

#include <QString>
#include <QStringList>

// Which files go in ASCII mode when the transfer mode is Auto: those whose
// extension is an item of the ASCII list ("*.htm;*.html;..." in the setting
// "ASCIIFiles"), each item matched whole and without regard to case.
namespace ftp {

// The ASCII list of a fresh installation.
QString DefaultAsciiList();
// The stored ASCII list, or the default one.
QString AsciiList();

// Binary unless the name's extension (after its last period; empty when it
// has none or ends in one) is listed: then ASCII, false.
bool IsBinaryFile(const QString& sFile, const QString& asciiList);
// The same against the stored list, read anew for every file.
bool IsBinaryFile(const QString& sFile);

// The extensions of a list, each with its period and without "*" and ";";
// reading stops at an empty item or at a rest without ";".
QStringList ExtensionsOf(const QString& asciiList);
// The list of the extensions, in their order: "*", the item, ";" each.
QString AsciiListOf(const QStringList& extensions);

// Why a typed extension (lower case and trimmed already) cannot be added to
// the list, as the warning says it; empty when it can.
QString ExtensionRefusal(const QString& extension, const QStringList& listed);

// Whether an extension must stay in the list (".htm" and ".html").
bool IsRequiredExtension(const QString& extension);

} // namespace ftp
