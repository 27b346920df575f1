#include "tools/TextConversions.h"

#include "core/TextHelpers.h"
#include "platform/VbConvert.h"

namespace tools {

QString SelectionToList(const QString& selection, int ordered) {
    if (ordered != 0 && ordered != 1)
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    const QString name = ordered == 1 ? QStringLiteral("OL") : QStringLiteral("UL");
    QString list = u'<' + name + u'>' + crlf;
    QString rest = selection;
    while (!platform::VbTrim(rest).isEmpty()) {
        const QString line = modMain::PopItem(rest, crlf);
        if (!line.isEmpty())
            list += QStringLiteral("<LI>") + line + crlf;
    }
    return list + QStringLiteral("</") + name + u'>' + crlf;
}

} // namespace tools
