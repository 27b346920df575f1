/*
 * Picks the message for a help page that failed to show: a missing file is named as missing, and
 * an existing one as having no program to show it.
 */
#include "core/HelpPageFailure.h"

#include <QFileInfo>

namespace modMain {

QString HelpPageFailure(const QString& page) {
    if (!QFileInfo::exists(page))
        return QStringLiteral("The help page %1 is missing.").arg(page);
    return QStringLiteral(
               "The help page %1 could not be shown: no program to show web pages with was found on "
               "this system (the desktop's xdg-open, or a web browser).")
        .arg(page);
}

} // namespace modMain
