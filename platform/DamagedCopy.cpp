/*
 * Names the copy after the current UTC time to the millisecond, adds a counter until the name is
 * free, and writes it readable by the user alone.
 */
#include "platform/DamagedCopy.h"

#include "platform/ReplacingWrite.h"

#include <QDateTime>
#include <QFileInfo>

namespace platform {

QString KeepDamagedCopy(const QString& path, const QByteArray& bytes) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u"yyyyMMdd-hhmmsszzz");
    QString copy = path + QLatin1String(".damaged-") + stamp;
    // A dangling link counts as taken: exists() follows links, so one pointing at nothing reads as
    // absent.
    for (int n = 1; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n)
        copy = path + QLatin1String(".damaged-") + stamp + u'-' + QString::number(n);
    return WriteReplacing(copy, bytes, FileAccess::Private) ? copy : QString();
}

} // namespace platform
