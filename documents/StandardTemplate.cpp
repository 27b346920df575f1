/*
 * Reads the marker and the skeleton from string resources; the skeleton's " \n" becomes CR LF and
 * ">>" a tab.
 */
#include "documents/StandardTemplate.h"

#include "platform/Resources.h"

namespace StandardTemplate {

QString Marker() {
    return platform::LoadResString(1100);
}

QString Text() {
    QString text = platform::LoadResString(7);
    text.replace(QStringLiteral(" \n"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral(">>"), QStringLiteral("\t"));
    return text;
}

} // namespace StandardTemplate
