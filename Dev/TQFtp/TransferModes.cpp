/*
 * Decides which files move in ASCII mode and supports editing the ASCII list. The stored list is
 * read from settings, with a string resource as the fallback. A file is ASCII when the list
 * contains its "*.ext;" item. The list text can be split into extensions and rebuilt from them,
 * and a typed extension is checked before it is added.
 */
#include "Dev/TQFtp/TransferModes.h"

#include "Dev/TQFtp/WindowSettings.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "platform/Resources.h"

namespace ftp {

QString DefaultAsciiList() {
    return platform::LoadResString(2500, platform::Program::TQFtp);
}

QString AsciiList() {
    return modMain::GetRegEntry(kGeneralSection, QStringLiteral("ASCIIFiles"), DefaultAsciiList());
}

bool IsBinaryFile(const QString& sFile, const QString& asciiList) {
    const QString list = asciiList.toLower().trimmed();
    // The leading "*." and the trailing ";" make the match a whole item. For "index.HTML" the item
    // is "*.html;", so "*.htm;" alone does not make it ASCII. A name with no extension gives
    // "*.;", which a normal list never holds, so the file is binary.
    const QString item = QStringLiteral("*.") + modMain::GetFileExtension(sFile).toLower() + u';';
    return !list.contains(item, Qt::CaseInsensitive);
}

bool IsBinaryFile(const QString& sFile) {
    return IsBinaryFile(sFile, AsciiList());
}

QStringList ExtensionsOf(const QString& asciiList) {
    QStringList out;
    QString rest = asciiList;
    // A ";" at position 0 means an empty item and ends the loop through the end > 0 test. Example:
    // "*.htm;*.txt;" gives ".htm" and ".txt", then the rest is empty and indexOf returns -1.
    for (qsizetype end = rest.indexOf(u';'); end > 0; end = rest.indexOf(u';')) {
        out << rest.mid(1, end - 1);
        rest = rest.mid(end + 1);
    }
    return out;
}

QString AsciiListOf(const QStringList& extensions) {
    QString list;
    for (const QString& extension : extensions)
        list += u'*' + extension + u';';
    return list;
}

QString ExtensionRefusal(const QString& extension, const QStringList& listed) {
    // The checks run in this order, and the first refusal is the one returned. The size includes
    // the period, so ".abcde" passes and ".abcdef" is refused.
    if (!extension.startsWith(u'.'))
        return QStringLiteral("Please enter a file extension beginning with a period.");
    if (extension.size() > 6)
        return QStringLiteral("Please enter a file extension less than seven characters long.");
    for (QChar special : QStringLiteral(";|()*[]"))
        if (extension.contains(special))
            return QStringLiteral("Please enter a file extension without any special characters.");
    for (const QString& item : listed)
        if (item.trimmed() == extension)
            return QStringLiteral("That file extension is already in the list.");
    return {};
}

bool IsRequiredExtension(const QString& extension) {
    return extension == u".htm" || extension == u".html";
}

} // namespace ftp
