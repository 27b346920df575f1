// Publishing a site through the publish wizard's real window, started from
// a live main window with the project open (Project > Publish Project...),
// beside lftp's "mirror -R" of the same site folder to the same local
// vsftpd in the same round. Two sites: 1,000 small files (pages, style
// sheets, texts, pictures of 1-4 KB) and 500 mixed files (pages of 5-60 KB,
// pictures of 20-400 KB), each in 10 folders whose names, like the files',
// hold blanks and letters beyond ASCII. The documents have LF line ends and
// are published in UNIX mode, so every remote copy must equal its file:
// each of our rounds is compared byte for byte after its clock stopped.
//
// Our time runs from the click on Finish to the window's closing (the run,
// its log and the project file's stamps included); each round opens the
// wizard anew, so each run logs in afresh, as lftp does. Every round goes
// to a new remote folder. The order alternates.
// Needs /usr/sbin/vsftpd and lftp (apt-get install vsftpd lftp).
//
//   xvfb-run -a taskset -c 2,3 build/bin/bench_publish_wizard [rounds]   (default 5)
//
// With --scan it times instead the scan that makes a page's published copy
// (its publishing tags expanded) on the corpus pages of 1 MB and 10 MB
// (bench/make-corpus.sh), a date tag every 2 KB, median of the rounds.
//
// With --steps it times each step that makes a page's published copy and
// its preview, on the corpus pages of 1 MB and 10 MB (a date tag every 2 KB):
// each step made in one call, as long as it would hold the window's thread,
// beside the same steps through the shared path, where the figure is the
// longest the window's thread went between two turns (the time it held the
// window); medians of the rounds.
//
// With --growth it publishes sites of 1,000 and 2,000 small files, each with
// one corpus page of 1 MB or 10 MB (a date tag every 2 KB, so the page is
// scanned and sent as its expanded copy), and times apart the list made
// before sending (Next on the first page) and the scan and sending (Next on
// the list), each with the longest time the window went without taking its
// messages, median of the rounds.

#include "Dev/Plugins/PublishWizard/PublishRun.h"
#include "bench/BenchCorpus.h"
#include "bench/FtpBenchFiles.h"
#include "bench/StallWatch.h"
#include "bench/VsftpdServer.h"
#include "core/FileHelpers.h"
#include "core/KeptEncoding.h"
#include "core/PageEncoding.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/WorkAside.h"
#include "mainwindow/frmMain.h"
#include "platform/RichTextBox.h"
#include "projects/ProjectsTree.h"
#include "projects/PublishingTags.h"
#include "projects/shared/ProjectFile.h"
#include "projects/shared/PublishedCopy.h"
#include "projects/shared/ServersFile.h"
#include "projects/shared/TQTagSearch.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace {

struct SiteShape {
    const char* name;
    int files;
    qint64 smallest[2]; // documents, pictures
    qint64 largest[2];
};

const SiteShape kSites[] = {
    {"1,000 small files", 1000, {1000, 1000}, {4000, 4000}},
    {"500 mixed files", 500, {5000, 20000}, {60000, 400000}},
};
constexpr int kFolders = 10;

void writeText(const QString& path, qint64 size, int seed) {
    QByteArray text;
    text.reserve(qsizetype(size) + 100);
    const char* const words[] = {"caf\xC3\xA9", "publish", "site", "page", "line", "\xE2\x82\xAC"};
    for (int line = 0; text.size() < size; ++line) {
        for (int w = 0; w < 9; ++w)
            text += QByteArray(words[(line + w + seed) % 6]) + ' ';
        text += "<P>" + QByteArray::number(line + seed) + "</P>\n";
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.left(qsizetype(size - 1)) + '\n');
}

// The site folder and its project file (server "Bench", UNIX mode).
QString makeSite(const QString& folder, const SiteShape& shape, const QString& page = QString()) {
    const char* const kinds[] = {"html", "css", "txt", "png", "htm"};
    QRandomGenerator random(shape.files);
    ProjectHeader header;
    header.Version = "4.0";
    header.Name = "Bench";
    header.RemoteServer = "Bench";
    header.PublishTo = 0;
    header.PublishFormat = 2;
    QByteArray records = projectfile::EncodeHeader(header);
    for (int i = 0; i < shape.files; ++i) {
        const QString sub = QString::fromUtf8("dépôt %1").arg(i % kFolders);
        const QString kind = QLatin1String(kinds[i % 5]);
        const QString name = QString::fromUtf8("fiché %1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(kind);
        QDir().mkpath(folder + u'/' + sub);
        const bool picture = kind == u"png";
        const qint64 size = random.bounded(shape.smallest[picture], shape.largest[picture]);
        if (picture)
            ftpbench::writeBytes(folder + u'/' + sub + u'/' + name, size, i);
        else
            writeText(folder + u'/' + sub + u'/' + name, size, i);
        ProjectFileEntry entry;
        entry.RelativeFolder = sub + u'\\';
        entry.FileName = name;
        entry.RelativePath = entry.RelativeFolder + name;
        records += projectfile::EncodeEntry(entry);
    }
    if (!page.isEmpty()) {
        QFile big(folder + "/big page.html");
        if (big.open(QIODevice::WriteOnly))
            big.write(page.toUtf8());
        ProjectFileEntry entry;
        entry.FileName = "big page.html";
        entry.RelativePath = entry.FileName;
        records += projectfile::EncodeEntry(entry);
    }
    QFile file(folder + "/Bench.tqp");
    file.open(QIODevice::WriteOnly);
    file.write(records);
    return file.fileName();
}

void saveServer(const QString& configFolder, quint16 port, const QString& remoteFolder) {
    RemoteServer record;
    record.Description = "Bench";
    record.Address = "127.0.0.1";
    record.Port = port;
    record.User = "anonymous";
    record.PasswordMode = 1;
    record.Password = "bench@";
    record.RemoteFolder = remoteFolder;
    ScramblerCipher cipher;
    serversfile::Write(configFolder + "servers.dat", {record}, cipher);
}

QPushButton* buttonOf(QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// The lines of the wizard's log that tell what went wrong, to stderr.
void reportFailures() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowTitle() != u"Publish Wizard")
            continue;
        for (QPlainTextEdit* log : top->findChildren<QPlainTextEdit*>()) {
            const QStringList lines = log->toPlainText().split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].contains(u"failed") || lines[i].contains(u"holds") ||
                    lines[i].contains(u"NOT published") || lines[i].contains(u"ABORTED"))
                    for (qsizetype j = std::max<qsizetype>(0, i - 8); j <= i; ++j)
                        std::fprintf(stderr, "  log: %s\n", qPrintable(lines[j]));
        }
    }
}

// Starts the wizard as the menu does and clicks Finish once its window is
// up; the seconds from the click until the window has closed, or -1 when
// the run reported errors (its message box is closed here).
double publishThroughWindow(frmMain& window) {
    QElapsedTimer clock;
    bool clicked = false;
    bool failed = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal->windowTitle() != u"Publish Wizard") {
            failed = true;
            reportFailures();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        if (failed) { // a run with errors leaves its window open
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        QPushButton* finish = buttonOf(modal, QStringLiteral("&Finish"));
        if (clicked || !finish || !finish->isEnabled())
            return;
        clicked = true;
        clock.start();
        // Clicked from the event loop, not from this slot: a timer does not
        // fire again while its slot runs, and the run's message box must be
        // closed from here.
        QTimer::singleShot(0, finish, &QPushButton::click);
    });
    driver.start();
    window.FunctionDispatch("Publish Project");
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return clicked && !failed ? seconds : -1;
}

bool lftpMirror(const QString& site, quint16 port, const QString& remote) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start("lftp", {"-u", "anonymous,bench@", "-p", QString::number(port), "-e",
                           QStringLiteral("set ftp:passive-mode on; set ftp:ssl-allow no; mirror -R -x "
                                          "'\\.tqp$' '%1' '%2'; quit")
                               .arg(site, remote),
                           "127.0.0.1"});
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

// Whether every file of the site arrived byte for byte.
// A page with publishing tags goes as its expanded copy: with
// expandedPages it is only looked for.
bool sameTree(const QString& site, const QString& copy, bool expandedPages = false) {
    int files = 0;
    for (QDirIterator it(site, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.endsWith(".tqp"))
            continue;
        if (expandedPages && path.endsWith("/big page.html")) {
            if (QFileInfo(copy + path.mid(site.size())).size() < QFileInfo(path).size() / 2)
                return false;
            continue;
        }
        ++files;
        if (!ftpbench::sameFile(path, copy + path.mid(site.size())))
            return false;
    }
    return files > 0;
}

// User and system time of this process, where the wizard runs.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString loadAverage() {
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2) : "?";
}

// The corpus page with a date tag after the line end that follows each 2 KB.
QString pageWithTags(const QString& page) {
    QString tagged;
    tagged.reserve(page.size() + page.size() / 40);
    qsizetype from = 0;
    while (from < page.size()) {
        qsizetype end = page.indexOf(u'\n', from + 2000);
        end = end < 0 ? page.size() : end + 1;
        tagged += QStringView(page).mid(from, end - from);
        tagged += QStringLiteral("<TQ CONTENT=\"DateTime\" FORMAT=\"Long Date\">");
        from = end;
    }
    return tagged;
}

int scanPages(int rounds) {
    std::printf("load before: %s\n", qPrintable(loadAverage()));
    for (const char* name : {"html-1m.html", "html-10m.html"}) {
        const QString page = pageWithTags(bench::LoadCorpus(QString::fromLatin1(name)).text);
        if (page.isEmpty()) {
            std::fprintf(stderr, "corpus missing: run bench/make-corpus.sh\n");
            return 1;
        }
        std::vector<double> times;
        qsizetype size = 0;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            size = modMain::ExpandTQTags(page, bench::CorpusDir() + u'/', 0).size();
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("%s (%lld tags): expanded copy of %lld characters, median %.1f ms\n", name,
                    qlonglong(page.count(QStringLiteral("<TQ "))), qlonglong(size), median(times));
    }
    std::printf("load after: %s\n", qPrintable(loadAverage()));
    return 0;
}

// The time one call takes, in ms.
template <typename Step> double timed(Step step) {
    QElapsedTimer clock;
    clock.start();
    step();
    return double(clock.nsecsElapsed()) / 1e6;
}

// A turn of the window's thread as the shared path calls it: the longest
// gap between two turns is the longest the window was held.
class Turns {
public:
    Turns() { m_since.start(); }
    modMain::BetweenSteps between() {
        return [this] {
            m_longest = std::max(m_longest, double(m_since.nsecsElapsed()) / 1e6);
            m_since.start();
            return true;
        };
    }
    // The longest hold since the last call, the time up to now included.
    double longest() {
        const double held = std::max(m_longest, double(m_since.nsecsElapsed()) / 1e6);
        m_longest = 0;
        m_since.start();
        return held;
    }

private:
    QElapsedTimer m_since;
    double m_longest = 0;
};

void printStep(const char* step, const std::vector<double>& before, const std::vector<double>& after) {
    std::printf("  %-34s one call %7.1f ms   shared path %6.1f ms\n", step, median(before), median(after));
}

int publishSteps(int rounds) {
    std::printf("load before: %s\n", qPrintable(loadAverage()));
    QTemporaryDir work;
    for (const char* name : {"html-1m.html", "html-10m.html"}) {
        const QString page = pageWithTags(bench::LoadCorpus(QString::fromLatin1(name)).text);
        if (page.isEmpty()) {
            std::fprintf(stderr, "corpus missing: run bench/make-corpus.sh\n");
            return 1;
        }
        const QString source = work.path() + "/page.html";
        const QString scratch = work.path() + "/~tqtemp.html";
        const QString folder = work.path() + u'/';
        QFile(source).remove();
        modMain::WriteWholeBytes(source, page.toUtf8());
        const modMain::TextEscapes* escapes = modMain::DocumentEscapes(source);
        std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> held;
        const auto note = [&held](const char* step, double before, double after) {
            held[step].first.push_back(before);
            held[step].second.push_back(after);
        };
        platform::RichTextBox editor;
        editor.SetText(page);
        for (int round = 0; round < rounds; ++round) {
            // One call each, as the window's thread made them.
            QByteArray bytes;
            platform::DecodedText decoded;
            QString expanded, ended;
            QByteArray encoded;
            platform::TextEncoding encoding;
            const double read = timed([&] {
                QFile file(source);
                file.open(QIODevice::ReadOnly);
                bytes = file.readAll();
            });
            const double keeps = timed([&] { PublishRun::KeepsItsBytes(bytes, 1); });
            const double decode = timed([&] { decoded = modMain::DecodeDocument(source, bytes); });
            const double scan = timed([&] { expanded = modMain::ExpandTQTags(decoded.text, folder, 0); });
            const double inserts = timed([&] { modMain::InsertedFilesIn(expanded); });
            const double ends = timed([&] { ended = modMain::ConvertLineEnds(expanded, 1); });
            const double encode = timed([&] {
                encoding = decoded.encoding;
                encoded = modMain::EncodeCopy(ended, encoding, escapes);
            });
            const double compare = timed([&] { (void)(encoded == bytes); });
            const double write = timed([&] {
                QFile out(scratch);
                out.open(QIODevice::ReadWrite);
                out.write(encoded);
                out.flush();
                out.resize(encoded.size());
            });
            const double text = timed([&] { editor.Text(); });
            const double previewEncode = timed([&] {
                platform::TextEncoding kept = decoded.encoding;
                modMain::EncodeKept(ended, kept, scratch);
            });
            const double previewWrite = timed([&] { modMain::WriteWholeBytes(scratch, encoded); });

            // The shared path.
            Turns turns;
            std::optional<QByteArray> readAside;
            turns.longest();
            modMain::RunAside(
                [source] {
                    QFile file(source);
                    file.open(QIODevice::ReadOnly);
                    QByteArray read = file.readAll();
                    PublishRun::KeepsItsBytes(read, 1);
                    modMain::DecodeDocument(source, read);
                    return read;
                },
                turns.between());
            const double readHeld = turns.longest();
            const auto expand = [folder](const QString& t, const modMain::BetweenSteps& step) {
                return modMain::ExpandTQTagsInPieces(t, folder, step);
            };
            const auto copy = modMain::MakePublishedCopy(
                decoded.text, decoded.encoding, 1, expand,
                [escapes](const QString& t, platform::TextEncoding& e) {
                    return std::optional(modMain::EncodeCopy(t, e, escapes));
                },
                turns.between());
            const double copyHeld = turns.longest();
            const double compareHeld = timed([&] { (void)(*copy->bytes == bytes); });
            turns.longest();
            modMain::RunAside(
                [scratch, b = *copy->bytes] {
                    QFile out(scratch);
                    out.open(QIODevice::ReadWrite);
                    return out.write(b) == b.size() && out.resize(b.size());
                },
                turns.between());
            const double writeHeld = turns.longest();
            const auto previewCopy = modMain::MakePublishedCopy(
                page, decoded.encoding, 1, expand,
                [escapes](const QString& t, platform::TextEncoding& e) {
                    return modMain::EncodeAsRead(t, e, escapes);
                },
                turns.between());
            const double previewHeld = turns.longest();
            modMain::RunAside(
                [scratch, b = *previewCopy->bytes] {
                    modMain::WriteWholeBytes(scratch, b);
                    return true;
                },
                turns.between());
            const double previewWriteHeld = turns.longest();
            if (*copy->bytes != encoded || *previewCopy->bytes != encoded)
                std::fprintf(stderr, "  THE SHARED PATH'S COPY DIFFERS\n");

            note("publish: read + keeps-bytes + decode", read + keeps + decode, readHeld);
            note("  read", read, readHeld);
            note("  keeps its bytes?", keeps, readHeld);
            note("  decode (charset)", decode, readHeld);
            note("publish: scan (tags)", scan, copyHeld);
            note("publish: missing inserts", inserts, copyHeld);
            note("publish: line ends", ends, copyHeld);
            note("publish: encoding", encode, copyHeld);
            note("publish: compare with the file", compare, compareHeld);
            note("publish: write the copy", write, writeHeld);
            note("preview: editor text", text, text);
            note("preview: scan (tags)", scan, previewHeld);
            note("preview: line ends + encoding", ends + previewEncode, previewHeld);
            note("preview: write the file", previewWrite, previewWriteHeld);
        }
        std::printf("%s (%lld bytes, %lld tags), median of %d rounds:\n", name,
                    qlonglong(page.toUtf8().size()), qlonglong(page.count(QStringLiteral("<TQ "))), rounds);
        for (const char* step :
             {"publish: read + keeps-bytes + decode", "  read", "  keeps its bytes?", "  decode (charset)",
              "publish: scan (tags)", "publish: missing inserts", "publish: line ends", "publish: encoding",
              "publish: compare with the file", "publish: write the copy", "preview: editor text",
              "preview: scan (tags)", "preview: line ends + encoding", "preview: write the file"})
            printStep(step, held[step].first, held[step].second);
    }
    std::printf("load after: %s\n", qPrintable(loadAverage()));
    return 0;
}

struct PhaseTimes {
    double listMs = -1, listStall = 0, sendMs = -1, sendStall = 0;
};

// Next on the destination page (the list is made), Next on the list (the
// files are scanned and sent), then Finish, each timed with its stalls.
PhaseTimes publishInPhases(frmMain& window) {
    PhaseTimes times;
    bool started = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || started)
            return;
        if (modal->windowTitle() != u"Publish Wizard") {
            reportFailures();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        QPushButton* next = buttonOf(modal, QStringLiteral("&Next >"));
        if (!next || !next->isEnabled())
            return;
        started = true;
        QTimer::singleShot(0, modal, [&times, modal, next] {
            bench::StallWatch stalls;
            QElapsedTimer clock;
            clock.start();
            stalls.start();
            next->click();
            times.listMs = double(clock.nsecsElapsed()) / 1e6;
            times.listStall = double(stalls.stop());
            clock.start();
            stalls.start();
            next->click();
            times.sendMs = double(clock.nsecsElapsed()) / 1e6;
            times.sendStall = double(stalls.stop());
            if (QPushButton* finish = buttonOf(modal, QStringLiteral("&Finish")))
                QTimer::singleShot(0, finish, &QPushButton::click);
        });
    });
    driver.start();
    window.FunctionDispatch("Publish Project");
    return times;
}

int growth(frmMain& window, ProjectsTree& tree, const ftpbench::VsftpdServer& server, const QString& work,
           const QString& program, int rounds) {
    const SiteShape small[] = {{"1,000 files", 1000, {1000, 1000}, {4000, 4000}},
                               {"2,000 files", 2000, {1000, 1000}, {4000, 4000}}};
    int set = 0;
    for (const char* corpus : {"html-1m.html", "html-10m.html"}) {
        const QString page = pageWithTags(bench::LoadCorpus(QString::fromLatin1(corpus)).text);
        if (page.isEmpty()) {
            std::fprintf(stderr, "corpus missing: run bench/make-corpus.sh\n");
            return 1;
        }
        for (const SiteShape& shape : small) {
            const QString site = work + QStringLiteral("/growth%1").arg(++set);
            const QString tqp = makeSite(site, shape, page);
            const QString key = window.seams().projects->OpenProject(tqp, true, false);
            tree.Select(key);
            std::vector<double> list, listStall, send, sendStall;
            for (int round = 0; round < rounds; ++round) {
                const QString remote = QStringLiteral("/pub/g%1-%2").arg(set).arg(round);
                saveServer(program + "config/", server.port, remote);
                const PhaseTimes t = publishInPhases(window);
                const bool whole = sameTree(site, server.root + remote.mid(4), true);
                std::printf(
                    "  %s + %s round %d: list %.0f ms (stall %.0f), scan and send %.0f ms (stall %.0f)%s\n",
                    shape.name, corpus, round + 1, t.listMs, t.listStall, t.sendMs, t.sendStall,
                    whole ? "" : ", A COPY DIFFERED");
                std::fflush(stdout);
                list.push_back(t.listMs);
                listStall.push_back(t.listStall);
                send.push_back(t.sendMs);
                sendStall.push_back(t.sendStall);
            }
            std::printf(
                "%s + %s: median list %.0f ms (stall %.0f), scan and send %.0f ms (stall %.0f); load %s\n",
                shape.name, corpus, median(list), median(listStall), median(send), median(sendStall),
                qPrintable(loadAverage()));
            tree.Remove(key);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && QByteArray(argv[1]) == "--scan") {
        QCoreApplication app(argc, argv);
        return scanPages(argc > 2 ? std::max(1, atoi(argv[2])) : 5);
    }
    QTemporaryDir work;
    QFile::setPermissions(work.path(), QFileDevice::Permissions(0x7755));
    qputenv("TAMVEX_HOME", (work.path() + "/home").toLocal8Bit());
    QApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--steps")
        return publishSteps(argc > 2 ? std::max(1, atoi(argv[2])) : 5);
    const int rounds = argc > 1 && argv[1][0] != '-' ? std::max(1, atoi(argv[1])) : 5;
    ftpbench::VsftpdServer server;
    if (server.port == 0) {
        std::fprintf(stderr, "vsftpd did not start\n");
        return 1;
    }
    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    frmMain window;
    window.Load();
    window.show();
    const QString program = work.path() + "/program/";
    modMain::SetProgramPath(program); // servers.dat of the bench's own
    QDir().mkpath(program + "config");
    auto& tree = static_cast<ProjectsTree&>(*window.projectTree());
    if (argc > 1 && QByteArray(argv[1]) == "--growth") {
        std::printf("vsftpd on 127.0.0.1; load before: %s\n", qPrintable(loadAverage()));
        return growth(window, tree, server, work.path(), program, argc > 2 ? std::max(1, atoi(argv[2])) : 3);
    }

    std::printf("vsftpd on 127.0.0.1; load before: %s\n", qPrintable(loadAverage()));
    bool allMet = true;
    int set = 0;
    for (const SiteShape& shape : kSites) {
        const QString site = work.path() + QStringLiteral("/site%1").arg(++set);
        const QString tqp = makeSite(site, shape);
        const QString key = window.seams().projects->OpenProject(tqp, true, false);
        tree.Select(key);
        std::vector<double> ours, lftp, processor;
        bool whole = true;
        for (int round = 0; round < rounds; ++round) {
            const QString mine = QStringLiteral("/pub/tq%1-%2").arg(set).arg(round);
            const QString theirs = QStringLiteral("/pub/lftp%1-%2").arg(set).arg(round);
            const auto ourRun = [&] {
                saveServer(program + "config/", server.port, mine);
                const double before = processorSeconds();
                const double seconds = publishThroughWindow(window);
                processor.push_back((processorSeconds() - before) / shape.files * 1000);
                if (seconds < 0)
                    std::fprintf(stderr, "  (our run reported errors)\n");
                ours.push_back(seconds > 0 ? shape.files / seconds : 0);
            };
            const auto peerRun = [&] {
                const double seconds =
                    ftpbench::seconds([&] { return lftpMirror(site, server.port, theirs); });
                lftp.push_back(shape.files / seconds);
            };
            if (round % 2 == 0) {
                ourRun();
                peerRun();
            } else {
                peerRun();
                ourRun();
            }
            whole = whole && sameTree(site, server.root + mine.mid(4));
            std::printf("  %s round %d: ours %.0f files/s (%.2f ms of processor a file), lftp mirror -R %.0f "
                        "files/s\n",
                        shape.name, round + 1, ours.back(), processor.back(), lftp.back());
        }
        const bool met = median(ours) >= median(lftp) && whole;
        allMet = allMet && met;
        std::printf("%s: median ours %.0f files/s, lftp %.0f files/s (%.2fx)%s: %s\n", shape.name,
                    median(ours), median(lftp), median(ours) / median(lftp),
                    whole ? ", every copy byte-identical" : ", A COPY DIFFERED", met ? "met" : "not met");
        tree.Remove(key);
    }
    std::printf("load after: %s; %s\n", qPrintable(loadAverage()), allMet ? "met" : "not met");
    return 0;
}
