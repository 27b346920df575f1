#include "Dev/Plugins/common/FolderScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace FolderScan {

namespace {

constexpr qint64 kStatusInterval = 40; // ms between two status lines

struct Walker {
    const Options& options;
    const std::function<void(const QString&)>& take;
    StatusThrottle throttle;
    bool stopped = false;

    void status(const QString& path) {
        if (options.Status && throttle.Due())
            options.Status(path);
    }

    void walk(const QString& folder) {
        // Unsorted: the entries come in the order the file system lists them.
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (!stopped && entries.hasNext()) {
            entries.next();
            stopped = options.Stopped && options.Stopped();
            if (stopped)
                return;
            const QFileInfo entry = entries.fileInfo();
            const QString name = entry.fileName();
            status(folder + name);
            if (entry.isDir()) {
                if (!entry.isSymLink())
                    walk(folder + name + u'/');
            } else if (entry.exists() && name.compare(options.SkipName, Qt::CaseInsensitive) != 0 &&
                       ExtensionTaken(options.Extensions, name)) {
                take(folder + name);
            }
        }
    }
};

} // namespace

bool StatusThrottle::Due() {
    if (m_since.isValid() && m_since.elapsed() < kStatusInterval)
        return false;
    m_since.start();
    return true;
}

bool ExtensionTaken(const QString& extensions, const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    return extensions.contains(QStringLiteral("*.") + extension + u';', Qt::CaseInsensitive);
}

void Walk(const QString& folder, const Options& options, const std::function<void(const QString&)>& take) {
    Walker walker{options, take, {}, false};
    walker.walk(folder);
}

} // namespace FolderScan
