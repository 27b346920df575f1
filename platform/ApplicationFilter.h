#pragma once

#include <QCoreApplication>
#include <QString>

namespace platform {

// Makes the one filter of its kind that watches every event of the
// application: a second call finds it there and makes none, so that no event
// is taken twice.
template <class Filter, class Make> void InstallApplicationFilterOnce(Make make) {
    QCoreApplication* application = QCoreApplication::instance();
    if (application->findChild<Filter*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(make(application));
}

} // namespace platform
