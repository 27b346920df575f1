// The project wizards on a site folder of 50,000 files in 500 folders:
// making a project of it (walk, entries, file written), and synchronising
// it (the missing-files scan and the new-files walk over the same tree, one
// file freed and one added, the file written), each beside `find -type f`
// over the same tree in the same round, the order alternating. The goal is
// five times find's time at most, on the median of the rounds' ratios.
//
// Also: the shortest time between two status lines of a synchronising walk
// (at least 40 ms), and what the project file's write costs with and
// without its fsync, so that the share of the sync is known.
//
// With --settle the system writes out everything still pending (sync)
// before each timed step, outside its time, find's steps alike: a round's
// fsync then waits only for its own file, not for what an earlier round
// left to be written back.
//
//   build/bin/bench_project_wizards [rounds] [--settle]   (default 7 rounds)

#include "Dev/Plugins/ProjectWizard/ProjectCreation.h"
#include "Dev/Plugins/SynchronizationWizard/Synchronization.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kGoal = 5.0; // at most this many times find's time

QString makeSite(const QString& root) {
    const char* extensions[] = {"html", "gif", "css", "jpg", "txt"};
    for (int f = 0; f < 500; ++f) {
        const QString sub = root + QStringLiteral("section%1/part%2/").arg(f / 20).arg(f);
        QDir().mkpath(sub);
        for (int i = 0; i < 100; ++i) {
            QFile file(sub + QStringLiteral("page%1.%2").arg(i).arg(QLatin1String(extensions[i % 5])));
            file.open(QIODevice::WriteOnly);
        }
    }
    return root;
}

ProjectCreation::Answers answers(const QString& site) {
    ProjectCreation::Answers a;
    a.RootFolder = site;
    a.Name = QStringLiteral("Bench");
    a.RemoteServer = QStringLiteral("(None)");
    a.FromExistingFolder = true;
    a.Extensions = QStringLiteral("*.html;*.gif;*.css;*.jpg;*.txt;");
    a.HostVersion = QStringLiteral("4.0.1");
    return a;
}

// A step's time, or a part of one.
double partMilliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

bool settleFirst = false; // --settle

// A timed step: with --settle, after the pending writeback, outside its time.
double milliseconds(const std::function<void()>& work) {
    if (settleFirst)
        ::sync();
    return partMilliseconds(work);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2)
                                          : QStringLiteral("?");
}

// The project file's bytes written to a new file and nothing more: no
// fsync, no rename over an existing file (which makes the file system start
// writing the new one out at once).
void writeUnsynced(const QString& path, const QByteArray& bytes) {
    const QByteArray copy = QFile::encodeName(path + QStringLiteral(".unsynced"));
    ::unlink(copy.constData());
    const int fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::fprintf(stderr, "  (the unsynced write failed)\n");
    if (fd >= 0)
        ::close(fd);
}

// To compare the file before and after a change that is to leave it alone.
QString digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? QString::fromLatin1(hash.result().toHex())
                                                                 : QStringLiteral("(unreadable)");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int rounds = 7;
    bool settle = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArrayView(argv[i]) == "--settle")
            settle = true;
        else
            rounds = std::max(1, atoi(argv[i]));
    }
    QTemporaryDir work;
    const QString site = makeSite(work.path() + u'/');
    // A site's folders were mostly changed long before it is synchronised;
    // a folder changed in the last two seconds is always read again.
    QThread::msleep(2100);
    const QString project = ProjectCreation::ProjectPath(answers(site));
    const QString moving = site + QStringLiteral("section3/part70/page6.gif");
    const QString moved = site + QStringLiteral("section3/part70/moved6.gif");

    settleFirst = settle;
    std::printf("50,000 files in 500 folders%s; load before: %s\n",
                settle ? ", writeback settled before each timed step" : "", qPrintable(loadAverage()));
    std::vector<double> find, create, sync, createRatio, syncRatio, syncParts[4];
    qint64 shortestGap = -1;
    QString firstDigest;
    int entries = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto peer = [&] {
            find.push_back(milliseconds([&] {
                QProcess process;
                process.start(QStringLiteral("find"), {site, QStringLiteral("-type"), QStringLiteral("f")});
                process.waitForFinished(-1);
                process.readAllStandardOutput();
            }));
        };
        const auto ours = [&] {
            create.push_back(milliseconds([&] { entries = ProjectCreation::Create(answers(site)).entries; }));
            if (firstDigest.isEmpty())
                firstDigest = digestOf(project);
            // One file renamed: one entry missing, one file new.
            QFile::rename(QFile::exists(moving) ? moving : moved, QFile::exists(moving) ? moved : moving);
            // Each scan is a step of its own with its own status line.
            QElapsedTimer sinceStatus;
            const auto progress = [&] {
                sinceStatus.invalidate();
                Synchronization::Progress p;
                p.Status = [&](const QString&) {
                    if (sinceStatus.isValid() &&
                        (shortestGap < 0 || sinceStatus.nsecsElapsed() < shortestGap))
                        shortestGap = sinceStatus.nsecsElapsed();
                    sinceStatus.start();
                };
                return p;
            };
            bool written = false;
            double parts[4];
            sync.push_back(milliseconds([&] {
                Synchronization::Project opened;
                QList<Synchronization::Missing> missing;
                QStringList added;
                FolderScan::Listings listings;
                parts[0] = partMilliseconds([&] { opened = Synchronization::Open(project); });
                parts[1] = partMilliseconds(
                    [&] { missing = Synchronization::FindMissingFiles(opened.file, progress(), &listings); });
                parts[2] = partMilliseconds([&] {
                    added = Synchronization::FindNewFiles(opened.file, answers(site).Extensions, progress(),
                                                          &listings);
                });
                parts[3] = partMilliseconds(
                    [&] { written = Synchronization::Apply(std::move(opened), missing, added).written; });
            }));
            for (int i = 0; i < 4; ++i)
                syncParts[i].push_back(parts[i]);
            if (!written)
                std::fprintf(stderr, "  (the synchronisation wrote nothing)\n");
        };
        if (round == 0) {
            // A first round of each, not counted, so that both meet the
            // tree in the system's caches.
            peer();
            ours();
            std::printf("project file as first created: SHA-256 %s\n", qPrintable(firstDigest));
            find.clear();
            create.clear();
            sync.clear();
            for (std::vector<double>& part : syncParts)
                part.clear();
            shortestGap = -1;
        }
        if (round % 2 == 0) {
            peer();
            ours();
        } else {
            ours();
            peer();
        }
        createRatio.push_back(create.back() / find.back());
        syncRatio.push_back(sync.back() / find.back());
        std::printf("round %d: find %.1f ms, create %.1f ms (%.1fx), synchronize %.1f ms (%.1fx)\n",
                    round + 1, find.back(), create.back(), createRatio.back(), sync.back(), syncRatio.back());
    }
    // The goal is judged on the run's median; the rounds within it show how
    // much a busy machine moves a single round.
    const auto verdict = [](const std::vector<double>& ratios) {
        const auto within = std::count_if(ratios.begin(), ratios.end(), [](double r) { return r <= kGoal; });
        return QString::asprintf("%s (%d of %d rounds within 5x)",
                                 median(ratios) <= kGoal ? "met" : "not met", int(within),
                                 int(ratios.size()));
    };
    std::printf("%d entries; median find %.1f ms, create %.1f ms (%.1fx): %s\n", entries, median(find),
                median(create), median(createRatio), qPrintable(verdict(createRatio)));
    std::printf("median synchronize %.1f ms (%.1fx): %s\n", median(sync), median(syncRatio),
                qPrintable(verdict(syncRatio)));
    std::printf("  of it: read %.1f ms, missing files %.1f ms, new files %.1f ms, update and write %.1f ms\n",
                median(syncParts[0]), median(syncParts[1]), median(syncParts[2]), median(syncParts[3]));
    // Measured from just after the scan's own clock was restarted, so it
    // may read a fraction of a millisecond short of the scan's 40 ms.
    if (shortestGap < 0)
        std::printf("no scan lasted long enough for a second status line\n");
    else
        std::printf("shortest time between two status lines of a scan: %.2f ms\n", double(shortestGap) / 1e6);

    // The write alone: new file, fsync, rename, against the same without
    // the fsync.
    const ProjectFile file = ProjectFile::Read(project);
    QFile raw(project);
    raw.open(QIODevice::ReadOnly);
    const QByteArray bytes = raw.readAll();
    std::vector<double> synced, unsynced;
    for (int round = 0; round < rounds; ++round) {
        synced.push_back(milliseconds([&] { file.Write(); }));
        unsynced.push_back(milliseconds([&] { writeUnsynced(project, bytes); }));
    }
    std::printf("project file write (%d records, %.1f MB): %.1f ms new file, fsync and rename; %.1f ms the "
                "bytes into a new file alone (medians); load after: %s\n",
                file.RecordCount(), file.RecordCount() * 800 / 1e6, median(synced), median(unsynced),
                qPrintable(loadAverage()));
    return 0;
}
