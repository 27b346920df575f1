// The Script wizard run from a loaded main window on the corpus pages of
// 1 MB and 10 MB (bench/make-corpus.sh), each opened in a new document: a
// Message Box on Page Load put into the page with Finish, three runs a
// round, each on the page opened afresh, the first run of the wizard in the
// process first. Each run's time is split into the wizard's start (from the
// command to its window) and its Finish (the page read, checked, spliced and
// put back), and the longest time the window went without taking its
// messages meanwhile is given beside them.
//
//   taskset -c 6,7 build/bin/bench_script_wizard [rounds]   (default 3)

#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "StallWatch.h"
#include "documents/DocumentWorkspace.h"
#include "projects/PluginLibrary.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    qint64 start = 0, finish = 0, stall = 0;
    bool refused = false; // the wizard answered with a message
};

Run runWizard(frmMain& window) {
    Run run;
    QElapsedTimer clock;
    bench::StallWatch stalls;
    platform::ScriptedUi ui;
    ui.onDialog([&](QDialog& dialog) {
        run.start = clock.elapsed();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lvwScripts"));
        list->setCurrentItem(
            list->findItems(QStringLiteral("Message Box on Page Load"), Qt::MatchExactly).value(0));
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            if (b->text() == u"&Next >")
                b->click();
        clock.restart();
        for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
            if (b->text() == u"&Finish")
                b->click();
        run.finish = clock.elapsed();
        return dialog.result();
    });
    clock.start();
    stalls.start();
    window.FunctionDispatch(QStringLiteral("Script Wizard"));
    QCoreApplication::processEvents();
    run.stall = stalls.stop();
    run.refused = !ui.messages().empty();
    return run;
}

qint64 median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseLinkedWebEngine();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    PluginLibrary::SetFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/"));
    bench::LoadedMainWindow loaded(QSize(1000, 720));
    frmMain& window = *loaded.window;
    for (const char* name : {"html-1m.html", "html-10m.html"}) {
        const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
        if (file.text.isEmpty()) {
            std::fprintf(stderr, "no corpus: run bench/make-corpus.sh\n");
            return 1;
        }
        std::vector<qint64> firstStart, firstFinish, firstStall, laterFinish, laterStall;
        for (int round = 0; round < rounds; ++round) {
            for (int k = 0; k < 3; ++k) {
                // Each run on a page opened afresh, as the user opens a file.
                const QString path = loaded.home.filePath(QStringLiteral("r%1-%2-").arg(round).arg(k) +
                                                          QString::fromLatin1(name));
                QFile::copy(bench::CorpusDir() + u'/' + QString::fromLatin1(name), path);
                window.documents().OpenDocument(path, false, false, false);
                bench::LoadedMainWindow::settle();
                const Run run = runWizard(window);
                std::printf("%s round %d run %d: start %lld ms, finish %lld ms, longest stall %lld ms%s\n",
                            name, round + 1, k + 1, run.start, run.finish, run.stall,
                            run.refused ? " (refused)" : "");
                std::fflush(stdout);
                (k == 0 ? firstFinish : laterFinish).push_back(run.finish);
                (k == 0 ? firstStall : laterStall).push_back(run.stall);
                if (k == 0)
                    firstStart.push_back(run.start);
                bench::CloseAllUnkept(window);
                QFile::remove(path);
            }
        }
        std::printf("%s (%.1f MB) median: first run start %lld ms, finish %lld ms, stall %lld ms; later runs "
                    "finish %lld ms, stall %lld ms\n",
                    name, double(file.bytes) / 1e6, median(firstStart), median(firstFinish),
                    median(firstStall), median(laterFinish), median(laterStall));
    }
    return 0;
}
