#include "panes/FileKinds.h"

#include "core/Paths.h"
#include "core/Settings.h"
#include "platform/Resources.h"

namespace panes {

QString WebDocumentExtensions() {
    return modMain::GetRegEntry(QStringLiteral("General"), QStringLiteral("WebDocumentExtensions"),
                                platform::LoadResString(2500))
        .trimmed();
}

bool IsPicture(const QString& name) {
    const QString extension = modMain::GetFileExtension(name);
    return extension == u"GIF" || extension == u"JPG" || extension == u"JPEG";
}

bool IsMediaFile(const QString& name) {
    return IsPicture(name) || modMain::GetFileExtension(name) == u"WAV";
}

bool IsWebDocument(const QString& name, const QString& extensionList) {
    return !IsMediaFile(name) && modMain::ExtensionInList(name, extensionList);
}

bool AcceptableFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

} // namespace panes
