#pragma once

#include <QString>

namespace modMain {

// What the user is told when a help page could not be shown: that the page
// is missing, or, the page being there, that the system has no program to
// show web pages with (the desktop's opener or a browser).
QString HelpPageFailure(const QString& page);

} // namespace modMain
