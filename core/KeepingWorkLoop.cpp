#include "core/KeepingWorkLoop.h"

#include "platform/TerminationWatcher.h"
#include "platform/UnattendedUi.h"

#include <QCoreApplication>

namespace modMain {

int RunKeepingWork(QObject* window, const std::function<bool()>& keepAndClose,
                   const std::function<void()>& offer) {
    platform::TerminationWatcher watcher;
    QObject::connect(&watcher, &platform::TerminationWatcher::terminationRequested, window, [keepAndClose] {
        const platform::UnattendedUi nobodyToAsk;
        if (keepAndClose())
            QCoreApplication::exit(0);
    });
    offer();
    return QCoreApplication::exec();
}

} // namespace modMain
