#include "core/FileNames.h"

namespace modMain {

bool AcceptableFileName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

} // namespace modMain
