// The Channel wizard's insertion of its subscription script into the open
// page, the one step of that wizard that goes over a whole page on the
// window's thread: the search for the page's head and body tags and the
// edit between them, on the corpus pages of 1 MB and 10 MB
// (bench/make-corpus.sh) as they are and with their head and body tags
// renamed (the search then reads the whole page and finds nothing), median
// of the rounds: in one call, and as the wizard runs it, aside, with the
// longest the window's thread went between two turns.
//
//   taskset -c 2,3 build/bin/bench_channel_wizard [rounds]   (default 5)

#include "Dev/Plugins/ChannelWizard/ChannelMarkup.h"
#include "bench/BenchCorpus.h"
#include "core/WorkAside.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QFile load("/proc/loadavg");
    load.open(QIODevice::ReadOnly);
    std::printf("load before: %s", load.readAll().constData());
    const QString script = ChannelMarkup::SubscriptionScript({});
    for (const char* name : {"html-1m.html", "html-10m.html"}) {
        const QString page = bench::LoadCorpus(QString::fromLatin1(name)).text;
        if (page.isEmpty()) {
            std::fprintf(stderr, "corpus missing: run bench/make-corpus.sh\n");
            return 1;
        }
        QString headless = page;
        headless.replace(QStringLiteral("<head"), QStringLiteral("<hexd"), Qt::CaseInsensitive)
            .replace(QStringLiteral("</head"), QStringLiteral("</hexd"), Qt::CaseInsensitive)
            .replace(QStringLiteral("<body"), QStringLiteral("<bxdy"), Qt::CaseInsensitive);
        for (const auto& [shape, text] :
             {std::pair("as it is", page), std::pair("no head or body", headless)}) {
            std::vector<double> times;
            std::vector<double> held;
            for (int round = 0; round < rounds; ++round) {
                QElapsedTimer clock;
                clock.start();
                ChannelMarkup::SubscriptionInsertion(text, script);
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
                // As the wizard runs it: on a thread of its own, the
                // window's thread taking its turns.
                double longest = 0;
                clock.start();
                modMain::RunAside(
                    [&text, &script] { return ChannelMarkup::SubscriptionInsertion(text, script); },
                    [&] {
                        longest = std::max(longest, double(clock.nsecsElapsed()) / 1e6);
                        clock.start();
                        return true;
                    });
                held.push_back(std::max(longest, double(clock.nsecsElapsed()) / 1e6));
            }
            std::sort(times.begin(), times.end());
            std::sort(held.begin(), held.end());
            std::printf("%s, %s: insertion %.1f ms, held aside %.1f ms\n", name, shape,
                        times[times.size() / 2], held[held.size() / 2]);
        }
    }
    return 0;
}
