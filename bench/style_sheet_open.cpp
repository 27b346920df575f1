// Opening a large real style sheet in the style-sheet editor, as the user
// waits for it: the Open command of a freshly started window (file read,
// parse, selector tree, source view) until the window has painted, each
// round in a fresh process started as the main program starts the editor;
// with the memory that the open sheet holds (the process's resident size
// after the paint less before the Open), the longest the window went without
// a turn meanwhile and the main thread's cpu. Beside it, in the same run and on
// the same file, the parse time of two independent style-sheet parsers:
// python3-tinycss2 (Debian) and postcss (npm, installed by
// bench/make-corpus.sh). Medians of the rounds; the load (`uptime`) is
// printed before and after.
//
// Usage: bench_style_sheet_open [sheet.css] [rounds]  (default: the corpus's
// style-10m.css, 5 rounds; run bench/make-corpus.sh first, and pin it, e.g.
// `taskset -c 2,3 xvfb-run -a build/bin/bench_style_sheet_open`).

#include "BenchCorpus.h"
#include "Dev/TQStyleEditor/frmStyleEditor.h"
#include "GuiBenchmarkMain.h"
#include "LoadedMainWindow.h"
#include "core/HugePages.h"
#include "core/ProgramPath.h"
#include "platform/UiSeam.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A size in bytes from /proc/self/status: "VmRSS:" now, "VmHWM:" at the peak.
qint64 statusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// One round in this process: prints "<milliseconds> <bytes held> <peak bytes>".
int OneRound(int argc, char** argv, const QString& sheet) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::UseLinkedWebEngine();
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("data"));
    QFile::copy(QStringLiteral(TAMVEX_BENCH_DIR "/../data/data/style.dat"), home.path() + "/data/style.dat");
    modMain::SetProgramPath(home.path() + u'/');
    frmStyleEditor window{QString()};
    window.Load();
    window.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    platform::ScriptedUi ui;
    ui.answer(platform::vbYes);
    ui.onDialog([sheet](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(sheet);
        return int(QDialog::Accepted);
    });
    const qint64 before = statusBytes("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const double cpu0 = bench::ThreadCpuMs();
    bench::LongestTurn turn;
    window.ExecuteCommand(QStringLiteral("Open"));
    window.repaint();
    QCoreApplication::processEvents();
    const double windowHeld = turn.ms();
    const double cpu = bench::ThreadCpuMs() - cpu0;
    const qint64 elapsed = timer.elapsed();
    const qint64 held = statusBytes("VmRSS:") - before;
    const qint64 peak = statusBytes("VmHWM:") - before;
    if (window.StyleSheetFile != sheet) {
        std::fprintf(stderr, "the sheet was not opened\n");
        return 1;
    }
    std::printf("%lld %lld %lld %.1f %.1f\n", static_cast<long long>(elapsed), static_cast<long long>(held),
                static_cast<long long>(peak), windowHeld, cpu);
    return 0;
}

// The first line a program prints, as numbers.
std::vector<double> Run(const QString& program, const QStringList& arguments, bool companion = false) {
    QProcess process;
    if (companion) { // started as the main program starts it
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        AskHugePageHeap(environment);
        process.setProcessEnvironment(environment);
    }
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    std::vector<double> numbers;
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return numbers;
    const QString line = QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0);
    for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
        numbers.push_back(word.toDouble());
    return numbers;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString Load() {
    QProcess uptime;
    uptime.start(QStringLiteral("uptime"), {});
    uptime.waitForFinished(10000);
    return QString::fromUtf8(uptime.readAllStandardOutput()).trimmed();
}

const char* const kTinycss2 = R"(
import sys, time, tinycss2
text = open(sys.argv[1], encoding="utf-8").read()
start = time.perf_counter()
rules = tinycss2.parse_stylesheet(text)
print(round((time.perf_counter() - start) * 1000))
)";

const char* const kPostcss = R"(
const fs = require('fs');
const postcss = require(process.argv[2] + '/node_modules/postcss');
const text = fs.readFileSync(process.argv[1], 'utf8');
const start = process.hrtime.bigint();
postcss.parse(text);
console.log(Number((process.hrtime.bigint() - start) / 1000000n));
)";

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--round") {
        TakeHugePageHeapSetting(); // as the program does
        return OneRound(argc, argv, QString::fromLocal8Bit(argv[2]));
    }
    const QString sheet = QFileInfo(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                             : bench::CorpusDir() + QStringLiteral("/style-10m.css"))
                              .absoluteFilePath();
    const int rounds = argc > 2 ? std::max(5, atoi(argv[2])) : 5;
    if (!QFileInfo(sheet).isFile()) {
        std::fprintf(stderr, "%s missing: run bench/make-corpus.sh\n", qPrintable(sheet));
        return 1;
    }
    const QString tools = bench::CorpusDir() + QStringLiteral("/tools");
    std::printf("sheet %s, %lld bytes, %d rounds\nload before: %s\n", qPrintable(sheet),
                static_cast<long long>(QFileInfo(sheet).size()), rounds, qPrintable(Load()));
    std::vector<double> open, held, peak, windowHeld, cpu, tinycss2, postcss;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> ours =
            Run(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--round"), sheet}, true);
        if (ours.size() == 5) {
            open.push_back(ours[0]);
            held.push_back(ours[1]);
            peak.push_back(ours[2]);
            windowHeld.push_back(ours[3]);
            cpu.push_back(ours[4]);
        }
        const std::vector<double> python =
            Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(kTinycss2), sheet});
        if (!python.empty())
            tinycss2.push_back(python[0]);
        const std::vector<double> node =
            Run(QStringLiteral("node"), {QStringLiteral("-e"), QLatin1String(kPostcss), sheet, tools});
        if (!node.empty())
            postcss.push_back(node[0]);
        std::printf(
            "round %d: open %.0f ms (window held %.0f ms, main thread cpu %.0f ms), held %.0f MB, peak %.0f "
            "MB; tinycss2 %.0f ms; postcss %.0f ms\n",
            round + 1, open.empty() ? -1.0 : open.back(), windowHeld.empty() ? -1.0 : windowHeld.back(),
            cpu.empty() ? -1.0 : cpu.back(), held.empty() ? -1.0 : held.back() / 1e6,
            peak.empty() ? -1.0 : peak.back() / 1e6, tinycss2.empty() ? -1.0 : tinycss2.back(),
            postcss.empty() ? -1.0 : postcss.back());
        std::fflush(stdout);
    }
    std::printf(
        "median: open + first paint %.0f ms (%zu rounds; the window held at most %.0f ms at a time, the "
        "main thread's cpu %.0f ms), memory held %.0f MB (%.1fx the file); "
        "tinycss2 parse %.0f ms; postcss parse %.0f ms\nload after: %s\n",
        Median(open), open.size(), Median(windowHeld), Median(cpu), Median(held) / 1e6,
        Median(held) / double(QFileInfo(sheet).size()), Median(tinycss2), Median(postcss),
        qPrintable(Load()));
    return 0;
}
