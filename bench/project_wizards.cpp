// The project wizards on a site folder of 50,000 files in 500 folders:
// making a project of it (walk, entries, file written), and synchronising
// it (the missing-files scan and the new-files walk over the same tree, one
// file freed and one added, the file written). The peer is `find -type f`
// over the same tree in the same run. A counter gives the status lines a
// synchronising walk paints per second (at most one every 40 ms).
#include "Dev/Plugins/ProjectWizard/ProjectCreation.h"
#include "Dev/Plugins/SynchronizationWizard/Synchronization.h"
#include "bench/GuiBenchmarkMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QString& siteFolder() {
    static QTemporaryDir dir;
    static const QString folder = [] {
        const QString root = dir.path() + u'/';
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
    }();
    return folder;
}

ProjectCreation::Answers answers() {
    ProjectCreation::Answers a;
    a.RootFolder = siteFolder();
    a.Name = QStringLiteral("Bench");
    a.RemoteServer = QStringLiteral("(None)");
    a.FromExistingFolder = true;
    a.Extensions = QStringLiteral("*.html;*.gif;*.css;*.jpg;*.txt;");
    a.HostVersion = QStringLiteral("4.0.1");
    return a;
}

void BM_FindTypeFPeer(benchmark::State& state) {
    const QString& folder = siteFolder();
    for (auto _ : state) {
        QProcess find;
        find.start(QStringLiteral("find"), {folder, QStringLiteral("-type"), QStringLiteral("f")});
        find.waitForFinished(-1);
        benchmark::DoNotOptimize(find.readAllStandardOutput().size());
    }
}
BENCHMARK(BM_FindTypeFPeer)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_CreateProject(benchmark::State& state) {
    siteFolder();
    int entries = 0;
    for (auto _ : state)
        entries = ProjectCreation::Create(answers()).entries;
    state.counters["entries"] = entries;
}
BENCHMARK(BM_CreateProject)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_SynchronizeProject(benchmark::State& state) {
    const QString project = ProjectCreation::ProjectPath(answers());
    if (!QFile::exists(project))
        ProjectCreation::Create(answers());
    const QString moving = siteFolder() + QStringLiteral("section3/part70/page6.gif");
    const QString moved = siteFolder() + QStringLiteral("section3/part70/moved6.gif");
    int statusLines = 0;
    for (auto _ : state) {
        // One file renamed each round: one entry missing, one file new.
        QFile::rename(QFile::exists(moving) ? moving : moved, QFile::exists(moving) ? moved : moving);
        Synchronization::Progress progress;
        progress.Status = [&](const QString&) { ++statusLines; };
        Synchronization::Project opened = Synchronization::Open(project);
        const QList<Synchronization::Missing> missing =
            Synchronization::FindMissingFiles(opened.file, progress);
        const QStringList added = Synchronization::FindNewFiles(opened.file, answers().Extensions, progress);
        const Synchronization::Outcome outcome = Synchronization::Apply(std::move(opened), missing, added);
        if (!outcome.written)
            state.SkipWithError(("nothing written: " + outcome.error + " " + QString::number(missing.size()) +
                                 "/" + QString::number(added.size()))
                                    .toStdString()
                                    .c_str());
    }
    state.counters["status_lines_per_s"] = benchmark::Counter(statusLines, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynchronizeProject)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
