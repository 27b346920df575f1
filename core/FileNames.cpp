/*
 * Rules for the names a user gives files: which are acceptable, when a path counts as taken, and
 * when blanks around a given name are kept.
 */
#include "core/FileNames.h"

#include "platform/UiSeam.h"

#include <QFileInfo>

namespace modMain {

bool AcceptableFileName(const QString& name) {
    return !name.trimmed().isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(u'\0'));
}

bool NameTaken(const QString& path) {
    const QFileInfo info(path);
    // isSymLink catches a dangling link, for which exists() is false.
    return info.exists() || info.isSymLink();
}

QString GivenFileName(const QString& name, const QDir& base) {
    return !name.isEmpty() && QFileInfo(base, name).exists() ? name : name.trimmed();
}

void RefuseTakenName(const QString& oldName) {
    platform::MsgBox(
        QStringLiteral("Cannot rename %1: a file with the name you specified already exists.").arg(oldName),
        platform::vbExclamation);
}

} // namespace modMain
