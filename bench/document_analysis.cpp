// AnalyzeDocument on real HTML of about 1 MB and 10 MB (run bench/make-corpus.sh
// first); the time from View > Document Summary to a usable window on the
// same pages, through the real main window, beside selecting the summary's
// rows one by one, as the summary used to; Verify Selected over the files
// such a page names; and verification of 200 links against a loopback HTTP server
// (python3 -m http.server, started here on 127.0.0.1) beside the curl command
// line, and one address whose server never answers.

#include "BenchCorpus.h"
#include "GuiBenchmarkMain.h"
#include "core/ListViewHelpers.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "documents/DocumentWorkspace.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/frmMain.h"
#include "panes/DependencyVerifier.h"
#include "panes/DocumentAnalysis.h"
#include "projects/shared/OnlineProbe.h"
#include "projects/shared/clsInternetConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

void BM_AnalyzeDocument(benchmark::State& state, const char* name) {
    const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (file.text.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    QString text = file.text;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QString folder0 = bench::CorpusDir() + u'/';
    qsizetype rows = 0;
    for (auto _ : state) {
        QString folder = folder0;
        DocumentSummary summary;
        QList<modMain::DependencyRow> list;
        modMain::AnalyzeDocument(text, folder, summary, list);
        rows = list.size();
    }
    state.counters["rows"] = double(rows);
    state.counters["MB"] = double(text.size()) / 1e6;
}

// The main window with the corpus page open, as a user has it before the click.
struct SummaryWindow {
    frmMain window;

    explicit SummaryWindow(const QString& path) {
        modMain::SetProgramPath(modMain::ResolveProgramPath());
        modMain::SaveRegEntry("General", "StartupDocument", "0");
        modMain::SaveRegEntry("General", "Version", "4.0");
        modMain::SaveRegEntry("General", "ShowStartPage", "0");
        window.Load();
        window.resize(1200, 800);
        window.show();
        window.documents().OpenDocument(path, false, false, false);
        QCoreApplication::processEvents();
    }
};

// From the click on View > Document Summary until the window has taken every
// event the summary left (a usable window); each round starts in the source view.
void BM_SummaryThroughWindow(benchmark::State& state, const char* name) {
    const QString path = bench::CorpusDir() + u'/' + QString::fromLatin1(name);
    if (!QFile::exists(path)) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return;
    }
    SummaryWindow w(path);
    for (auto _ : state) {
        w.window.FunctionDispatch(QStringLiteral("Document Source"));
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        w.window.FunctionDispatch(QStringLiteral("Document Summary"));
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = double(w.window.controls()->lvwData->topLevelItemCount());
}

// The summary's list of a corpus page, shown: false when the page is
// missing. `keep` chooses the rows that go into the list.
bool showSummaryList(benchmark::State& state, const char* name, QTreeWidget& list,
                     const std::function<bool(const modMain::DependencyRow&)>& keep = {}) {
    const bench::CorpusFile file = bench::LoadCorpus(QString::fromLatin1(name));
    if (file.text.isEmpty()) {
        state.SkipWithError("corpus missing: run bench/make-corpus.sh");
        return false;
    }
    QString folder = bench::CorpusDir() + u'/';
    DocumentSummary summary;
    QList<modMain::DependencyRow> rows;
    modMain::AnalyzeDocument(file.text, folder, summary, rows);
    if (keep)
        rows.removeIf([&keep](const modMain::DependencyRow& row) { return !keep(row); });
    list.setColumnCount(5);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.resize(800, 400);
    list.show();
    modMain::FillDependencyList(&list, rows);
    return true;
}

// The summary's list of the same page selected one row at a time: what the
// click used to cost on top of the analysis.
void BM_SelectRowByRow(benchmark::State& state, const char* name) {
    QTreeWidget list;
    if (!showSummaryList(state, name, list))
        return;
    for (auto _ : state) {
        list.clearSelection();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            list.topLevelItem(i)->setSelected(true);
        QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = double(list.topLevelItemCount());
}

class Online : public OnlineProbe {
public:
    unsigned connectedState(bool& connected) override {
        connected = true;
        return Lan;
    }
    bool probePublicAddress(const QString&) override { return true; }
    void autodial() override {}
};

void BM_Verify200Links(benchmark::State& state) {
    QTemporaryDir root;
    for (int i = 0; i < 200; ++i) {
        QFile f(root.path() + QStringLiteral("/p%1.html").arg(i));
        f.open(QIODevice::WriteOnly);
        f.write("<html></html>");
    }
    const int port = 18329;
    QProcess server;
    server.setWorkingDirectory(root.path());
    server.start(QStringLiteral("/usr/bin/python3"),
                 {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1"});
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (probe.waitForConnected(100))
            break;
        QThread::msleep(50);
    }
    clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<Online>());
    QTreeWidget list;
    list.setColumnCount(5);
    for (int i = 0; i < 200; ++i)
        list.addTopLevelItem(
            new QTreeWidgetItem({"Anchor", QStringLiteral("p%1.html").arg(i), "1, 0", "Unknown", ""}));
    QLabel message;
    DependencyVerifier::Host host;
    host.list = &list;
    host.messagePanel = [&message] { return &message; };
    host.baseURL = [port] { return QStringLiteral("http://127.0.0.1:%1/").arg(port); };
    DependencyVerifier verifier(host);
    for (auto _ : state) {
        modMain::ListViewSelectAll(&list, false);
        verifier.Click(DependencyVerifier::VerifySelected);
    }
    state.SetLabel(message.text().toStdString());
    server.kill();
    server.waitForFinished();
}

// The peer: the curl command line asking the same 200 addresses with HEAD,
// one process and one connection, as the verifier keeps one connection.
void BM_Curl200Links(benchmark::State& state) {
    QTemporaryDir root;
    for (int i = 0; i < 200; ++i) {
        QFile f(root.path() + QStringLiteral("/p%1.html").arg(i));
        f.open(QIODevice::WriteOnly);
        f.write("<html></html>");
    }
    const int port = 18330;
    QProcess server;
    server.setWorkingDirectory(root.path());
    server.start(QStringLiteral("/usr/bin/python3"),
                 {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1"});
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (probe.waitForConnected(100))
            break;
        QThread::msleep(50);
    }
    QStringList arguments{"-s", "-I", "--max-time", "15"};
    for (int i = 0; i < 200; ++i)
        arguments << QStringLiteral("http://127.0.0.1:%1/p%2.html").arg(port).arg(i) << "-o"
                  << "/dev/null";
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"), arguments);
        curl.waitForFinished(-1);
    }
    server.kill();
    server.waitForFinished();
}

// Verify Selected over every row of a corpus page's summary that names a
// file (web addresses are left out of the list: no request leaves this
// machine), from the click until the run has ended.
void BM_VerifyPageFiles(benchmark::State& state, const char* name) {
    QTreeWidget list;
    if (!showSummaryList(state, name, list,
                         [](const modMain::DependencyRow& row) { return !row.value.contains(u':'); }))
        return;
    const QString folder = bench::CorpusDir() + u'/';
    QLabel message;
    DependencyVerifier::Host host;
    host.list = &list;
    host.messagePanel = [&message] { return &message; };
    host.folder = [folder] { return folder; };
    DependencyVerifier verifier(host);
    for (auto _ : state) {
        modMain::ListViewSelectAll(&list, false);
        QElapsedTimer clock;
        clock.start();
        verifier.Click(DependencyVerifier::VerifySelected);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = double(list.topLevelItemCount());
    state.SetLabel(message.text().toStdString());
}

// A hostile address: a server on 127.0.0.1 that takes the connection and
// never answers. The run costs the address's time limit and no more, and the
// window's messages keep running meanwhile (counted by a 100 ms timer).
void BM_VerifyHostileAddress(benchmark::State& state) {
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost);
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            held << socket;
    });
    clsInternetConnection::SetDefaultOnlineProbe(std::make_shared<Online>());
    QTreeWidget list;
    list.setColumnCount(5);
    list.addTopLevelItem(new QTreeWidgetItem({"Anchor", "hang.html", "1, 0", "Unknown", ""}));
    QLabel message;
    DependencyVerifier::Host host;
    host.list = &list;
    host.messagePanel = [&message] { return &message; };
    const quint16 port = silent.serverPort();
    host.baseURL = [port] { return QStringLiteral("http://127.0.0.1:%1/").arg(port); };
    DependencyVerifier verifier(host);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    for (auto _ : state) {
        modMain::ListViewSelectAll(&list, false);
        verifier.Click(DependencyVerifier::VerifySelected);
    }
    state.counters["ticks"] = ticks;
    state.SetLabel(list.topLevelItem(0)->text(4).toStdString());
    qDeleteAll(held);
}

} // namespace

BENCHMARK_CAPTURE(BM_AnalyzeDocument, html_1m, "html-1m.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AnalyzeDocument, html_10m, "html-10m.html")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SummaryThroughWindow, html_1m, "html-1m.html")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SummaryThroughWindow, html_10m, "html-10m.html")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SelectRowByRow, html_1m, "html-1m.html")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_VerifyPageFiles, html_1m, "html-1m.html")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_VerifyPageFiles, html_10m, "html-10m.html")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Verify200Links)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Curl200Links)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VerifyHostileAddress)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return bench::RunGuiBenchmarks(argc, argv);
}
