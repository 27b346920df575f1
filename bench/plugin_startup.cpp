// Plug-ins at start-up and at their first run, each figure from fresh
// processes (a library once loaded stays loaded, so only a new process
// shows the cost a user meets):
//   registration: the main window's Load with the plugins folder holding
//     seventeen framed plug-in libraries, against the same Load with an
//     empty folder; the difference is what registration adds;
//   first window: from the Tools-menu command of a plug-in whose library
//     was not loaded before until its wizard window is shown.
// Rounds alternate the sides; each figure is the median of the rounds, ms.
// Run: ninja bench_plugin_startup && build/bench/bench_plugin_startup [rounds]

#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "mainwindow/frmMain.h"
#include "projects/PluginLibrary.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kBenchPlugins = QStringLiteral(TAMVEX_BENCH_PLUGIN_DIR);

// One measurement in this process: "load" with or without the plug-ins, or
// "window" for the first run of one plug-in. Prints the figure in ms.
int measure(const QString& what, const QString& folder) {
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    PluginLibrary::SetFolder(what == u"window" ? QString() : folder);
    frmMain window;
    QElapsedTimer timer;
    timer.start();
    window.Load();
    const double loadMs = timer.nsecsElapsed() / 1e6;
    if (what != u"window") {
        std::printf("%.2f\n", loadMs);
        return 0;
    }
    // The window's menus know no plug-in; the host is pointed at the
    // folder now, so the library is loaded by this run first.
    PluginLibrary::SetFolder(folder);
    double shownMs = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && shownMs < 0) {
            shownMs = timer.nsecsElapsed() / 1e6;
            modal->close();
        }
    });
    poll.start(1);
    timer.restart();
    window.seams().pluginHost->CreatePlugin(QStringLiteral("TQBenchWizard9"), QString());
    window.seams().pluginHost->StartPlugin(0);
    std::printf("%.2f\n", shownMs);
    return 0;
}

double runChild(const QStringList& arguments) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(120000);
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && QByteArray(argv[1]) == "--measure") {
        const QTemporaryDir home;
        qputenv("TAMVEX_HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        QApplication app(argc, argv);
        return measure(QString::fromLatin1(argv[2]), argc >= 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    }
    QCoreApplication app(argc, argv);
    const int rounds = argc >= 2 ? std::max(1, atoi(argv[1])) : 9;
    const QTemporaryDir empty;
    std::vector<double> with, without, window;
    for (int round = 0; round < rounds; ++round) {
        without.push_back(runChild({"--measure", "load", empty.path()}));
        with.push_back(runChild({"--measure", "load", kBenchPlugins}));
        window.push_back(runChild({"--measure", "window", kBenchPlugins}));
    }
    std::printf("rounds %d\nLoad without plug-ins  %.1f ms\nLoad with 17 plug-ins  %.1f ms\n"
                "registration adds      %.1f ms\nfirst wizard window    %.1f ms\n",
                rounds, median(without), median(with), median(with) - median(without), median(window));
    return 0;
}
