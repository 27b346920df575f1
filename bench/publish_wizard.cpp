// Publishing a 500-file project (pages and pictures in 20 folders) with the
// publish wizard's run, beside lftp's "mirror -R" of the same folder to the
// same local vsftpd, and beside "cp -r" for a local publishing folder. The
// run goes through the real plug-in host of a main window with the project
// open, and records each file's stamp in the project file as the wizard
// does (the file written at most every quarter second and at the end).
// Needs /usr/sbin/vsftpd and lftp (apt-get install vsftpd lftp).
//
//   build/bin/bench_publish_wizard [rounds] [local]
//
// Rounds default to 5; the order alternates. With "local" only the local
// folder and cp -r are timed (no vsftpd or lftp needed), for profiling.
//
// Prints each round's files per second, the medians, whether every round
// met the peer's rate, the medians of publishing again over the first
// local copy (every file replaced), and the machine's load.

#include "Dev/Plugins/PublishWizard/PublishRun.h"
#include "bench/VsftpdServer.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "mainwindow/frmMain.h"
#include "projects/ProjectsTree.h"
#include "projects/clsPlugin.h"
#include "projects/shared/ProjectFile.h"
#include "projects/shared/ServersFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kFolders = 20;
constexpr int kPages = 15;    // a folder
constexpr int kPictures = 10; // a folder

bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray page(int folder, int index) {
    QByteArray text = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<HTML><HEAD><TITLE>Page " +
                      QByteArray::number(index) + "</TITLE></HEAD>\r\n<BODY>\r\n";
    for (int p = 0; p < 40; ++p)
        text += "<P>Paragraph " + QByteArray::number(p) + " of folder " + QByteArray::number(folder) +
                ": <A HREF=\"page" + QByteArray::number((index + 1) % kPages) +
                ".html\">next</A> <IMG SRC=\"pic0.png\" WIDTH=\"40\" HEIGHT=\"30\" ALT=\"\"></P>\r\n";
    return text + "</BODY></HTML>\r\n";
}

QByteArray picture(int seed) {
    QImage image(120, 80, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() & 0x3F3F3F);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The project folder and its file, the entries written through the codec.
QString makeProject(const QString& folder) {
    ProjectHeader header;
    header.Version = "4.0";
    header.Name = "Bench";
    QByteArray records = projectfile::EncodeHeader(header);
    for (int f = 0; f < kFolders; ++f)
        for (int i = 0; i < kPages + kPictures; ++i) {
            const bool isPage = i < kPages;
            const QString name =
                isPage ? QString("page%1.html").arg(i) : QString("pic%1.png").arg(i - kPages);
            ProjectFileEntry entry;
            entry.RelativeFolder = QString("folder%1\\").arg(f);
            entry.FileName = name;
            entry.RelativePath = entry.RelativeFolder + name;
            records += projectfile::EncodeEntry(entry);
            write(folder + QString("/folder%1/").arg(f) + name, isPage ? page(f, i) : picture(f * 100 + i));
        }
    write(folder + "/Bench.tqp", records);
    return folder + "/Bench.tqp";
}

bool runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString loadAverage() {
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(' ', 0, 2) : "?";
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir work;
    work.setAutoRemove(true);
    QFile::setPermissions(work.path(), QFileDevice::Permissions(0x7755));
    qputenv("TAMVEX_HOME", (work.path() + "/home").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const bool localOnly = argc > 2 && QByteArray(argv[2]) == "local";

    const QString site = work.path() + "/Bench";
    const QString tqp = makeProject(site);
    const int files = kFolders * (kPages + kPictures);
    std::optional<ftpbench::VsftpdServer> server;
    if (!localOnly)
        server.emplace();
    if (server && server->port == 0) {
        std::fprintf(stderr, "vsftpd did not start\n");
        return 1;
    }

    modMain::SetProgramPath(modMain::ResolveProgramPath());
    modMain::SaveRegEntry("General", "StartupDocument", "0");
    modMain::SaveRegEntry("General", "Version", "4.0");
    modMain::SaveRegEntry("General", "ShowStartPage", "0");
    frmMain window;
    window.Load();
    const QString program = work.path() + "/program/";
    modMain::SetProgramPath(program); // servers.dat of the bench's own
    auto& tree = static_cast<ProjectsTree&>(*window.projectTree());
    tree.Select(window.seams().projects->OpenProject(tqp, false, false));
    clsPlugin host({nullptr,
                    [&]() -> ProjectTreeSeam* { return window.projectTree().get(); },
                    [&]() -> ProjectsPort* { return window.seams().projects.get(); },
                    {}});

    QList<PublishRow> rows;
    for (const ProjectFile::UsedEntry& used : ProjectFile::Read(tqp).UsedEntries()) {
        const QFileInfo info(projectfile::LocalPath(site + "/", used.entry.RelativePath));
        const modMain::FILETIME time = modMain::ToFileTime(info.lastModified().toUTC());
        rows.append(
            {used.entry.RelativePath.trimmed(), host.Plugin_GetFileSizeKBStr(std::int32_t(info.size())),
             host.Plugin_GetFileDate(std::int32_t(time.dwLowDateTime), std::int32_t(time.dwHighDateTime))});
    }
    const auto publish = [&](const PublishDestination& destination) {
        PublishRun run(host, {}, work.path());
        return run.PublishFiles(destination, rows);
    };

    std::printf("%d files (%d pages, %d pictures, %d folders); load before: %s\n", files, kFolders * kPages,
                kFolders * kPictures, kFolders, qPrintable(loadAverage()));
    std::vector<double> ours, lftp, oursLocal, cp;
    for (int round = 0; round < rounds; ++round) {
        RemoteServer record;
        record.Description = "Bench";
        record.Address = "127.0.0.1";
        record.Port = server ? server->port : 0;
        record.User = "anonymous";
        record.PasswordMode = 1;
        record.Password = "bench@";
        record.RemoteFolder = QString("/pub/tq%1").arg(round);
        ScramblerCipher cipher;
        serversfile::Write(program + "config/servers.dat", {record}, cipher);
        const auto ourRun = [&] {
            ours.push_back(files / ftpbench::seconds([&] { return publish({true, "Bench", {}}); }));
        };
        const auto peerRun = [&] {
            lftp.push_back(files / ftpbench::seconds([&] {
                               return runProgram(
                                   "lftp",
                                   {"-u", "anonymous,bench@", "-p", QString::number(server->port), "-e",
                                    QString("set ftp:passive-mode on; mirror -R -x '\\.tqp$' %1 "
                                            "/pub/lftp%2; quit")
                                        .arg(site)
                                        .arg(round),
                                    "127.0.0.1"});
                           }));
        };
        const QString local = work.path() + QString("/local%1/").arg(round);
        const auto ourLocal = [&] {
            oursLocal.push_back(files / ftpbench::seconds([&] { return publish({false, "", local}); }));
        };
        const auto peerLocal = [&] {
            cp.push_back(files / ftpbench::seconds([&] {
                             return runProgram("cp", {"-r", site, work.path() + QString("/cp%1").arg(round)});
                         }));
        };
        if (round % 2 == 0) {
            if (server) {
                ourRun();
                peerRun();
            }
            ourLocal();
            peerLocal();
        } else {
            if (server) {
                peerRun();
                ourRun();
            }
            peerLocal();
            ourLocal();
        }
        if (server)
            std::printf("round %d: remote %.0f files/s (lftp %.0f), ", round + 1, ours.back(), lftp.back());
        else
            std::printf("round %d: ", round + 1);
        std::printf("local %.0f files/s (cp -r %.0f)\n", oursLocal.back(), cp.back());
    }
    // Publishing again over the first round's folder: every copy now
    // replaces a file and is synced before it takes the name, where cp
    // writes over the old bytes in place.
    std::vector<double> again, cpAgain;
    for (int round = 0; round < rounds; ++round) {
        const QString local = work.path() + "/local0/";
        const QString cpTree = work.path() + "/cp0";
        const auto ourAgain = [&] {
            again.push_back(files / ftpbench::seconds([&] { return publish({false, "", local}); }));
        };
        const auto peerAgain = [&] {
            cpAgain.push_back(files / ftpbench::seconds([&] {
                                  return runProgram("cp", {"-rT", site, cpTree});
                              }));
        };
        if (round % 2 == 0) {
            ourAgain();
            peerAgain();
        } else {
            peerAgain();
            ourAgain();
        }
    }
    std::printf("median local over an earlier copy %.0f files/s, cp -rT %.0f files/s\n", median(again),
                median(cpAgain));
    // What one write of the project file costs on its own: the price a run
    // would pay for every file if the stamps were not written together.
    ProjectFile project = ProjectFile::Read(tqp);
    const double write = ftpbench::seconds([&] {
        for (int i = 0; i < 100; ++i)
            project.Write();
        return true;
    });
    // The goal is judged on the run's medians; the rounds show how much a
    // busy machine moves a single one.
    int remoteAhead = 0;
    for (int i = 0; i < rounds; ++i)
        remoteAhead += server && ours[i] >= lftp[i] ? 1 : 0;
    if (server)
        std::printf(
            "median remote %.0f files/s, lftp mirror -R %.0f files/s (%.2fx): %s (%d of %d rounds ahead)\n",
            median(ours), median(lftp), median(ours) / median(lftp),
            median(ours) >= median(lftp) ? "met" : "not met", remoteAhead, rounds);
    std::printf("median local %.0f files/s, cp -r %.0f files/s (%.2fx)\n", median(oursLocal), median(cp),
                median(oursLocal) / median(cp));
    std::printf("project file rewrite (%d records): %.2f ms each; load after: %s\n", project.RecordCount(),
                write * 10.0, qPrintable(loadAverage()));
    return 0;
}
