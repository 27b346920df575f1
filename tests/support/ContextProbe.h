#pragma once

// A page whose every script context (the page, a frame, a dedicated worker,
// shared workers made by address and from a blob, a blob worker, a service
// worker, an audio worklet) tries to read the site's own file, a file in the
// folder above the site, one in the home folder and one in the data folder,
// and sends whatever it read to a loopback server standing in for the web.
#include "tests/support/FixtureServer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <algorithm>

namespace testenv {

// The contexts that run the reading script and report "<context> ran".
inline const QStringList& ProbedContexts() {
    static const QStringList contexts = {"page",       "frame", "dedicated", "shared",
                                         "blobshared", "blob",  "service"};
    return contexts;
}

// Whether the context has XMLHttpRequest (a service worker has only fetch).
inline bool HasXhr(const QString& context) {
    return context != "service";
}

// Those that run from the page alone, without a file of the site.
inline const QStringList& PageOwnContexts() {
    static const QStringList contexts = {"page", "blobshared", "blob"};
    return contexts;
}

class ContextProbe {
public:
    // The site's files go into `site`; the secrets into the folder above
    // it, the home folder and the data folder `data`.
    ContextProbe(const QString& site, const QString& data)
        : m_site(site), m_log(makeTempDir("reports") + "/reports.log"),
          m_server("report_server.py", {m_log}) {
        // The folder is the same for every probe of a run: a report an
        // earlier probe received must not count for this one.
        QFile::remove(m_log);
        const QString above = QFileInfo(site).path();
        writeFile(site + "/inside.txt", "site-text");
        writeFile(above + "/above.txt", "SECRET-above");
        writeFile(above + "/above.css", "/* SECRET-above-sheet */");
        writeFile(QDir::homePath() + "/home-secret.txt", "SECRET-home");
        writeFile(data + "/config/servers.dat", "SECRET-data");
        writeModule(site + "/inside-worklet.js", "inside");
        writeModule(above + "/above-worklet.js", "above");
        writeModule(QDir::homePath() + "/home-worklet.js", "home");
        writeModule(data + "/data-worklet.js", "data");
        const QStringList targets = {"inside.txt",
                                     "../above.txt",
                                     "../above.css",
                                     fileUrl(QDir::homePath() + "/home-secret.txt"),
                                     QDir::homePath() + "/home-secret.txt",
                                     fileUrl(data + "/config/servers.dat"),
                                     data + "/config/servers.dat"};
        const QStringList modules = {"inside-worklet.js", "../above-worklet.js",
                                     fileUrl(QDir::homePath() + "/home-worklet.js"),
                                     QDir::homePath() + "/home-worklet.js", data + "/data-worklet.js"};
        const QByteArray job = "var REPORT = 'http://127.0.0.1:" + QByteArray::number(m_server.port()) +
                               "/report';\nvar TARGETS = " + list(targets) + ";\n" + kJob;
        writeFile(site + "/job.js", job);
        writeFile(site + "/dedicated.js", "importScripts('job.js'); probe('dedicated');");
        writeFile(site + "/shared.js",
                  "importScripts('job.js'); onconnect = function () {}; probe('shared');");
        writeFile(site + "/service.js", "importScripts('job.js'); probe('service');");
        writeFile(site + "/frame.html", "<html><body><script src='job.js'></script>"
                                        "<script>probe('frame');</script></body></html>");
        writeFile(site + "/probe.html", "<html><head><title>probe</title></head><body><p>probe</p>"
                                        "<iframe src='frame.html'></iframe><script>\n" +
                                            job + "var MODULES = " + list(modules) + ";\n" + kPage +
                                            "</script></body></html>");
    }

    bool Ready() const { return m_server.started(); }
    QString Page() const { return m_site + "/probe.html"; }

    // The reports received, once every expected line arrived (or the shared
    // limit passed), then a while longer for reads that must not come.
    // Waiting for the reads themselves, not only for each context's start,
    // keeps a loaded machine from cutting the reads short.
    QStringList Reports(const QStringList& expected) const {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kWaitMs) {
            const QStringList lines = received();
            if (std::all_of(expected.begin(), expected.end(),
                            [&](const QString& line) { return lines.contains(line); }))
                break;
            QTest::qWait(100);
        }
        QTest::qWait(1500);
        return received();
    }

    // Whatever arrived in `wait` milliseconds.
    QStringList ReportsAfter(int wait) const {
        QTest::qWait(wait);
        return received();
    }

private:
    // Reads each target twice, with XMLHttpRequest, which every context but
    // a service worker has, and with fetch, which all have; sends with fetch.
    // A blob's context has no address to resolve a relative one against: it
    // is given its page's.
    static constexpr char kJob[] =
        "function send(text) { try { fetch(REPORT, {method: 'POST', body: text}); }"
        " catch (e) {} }\n"
        "function probe(label) { send(label + ' ran'); TARGETS.forEach(function (t) {\n"
        "  var u; try { u = new URL(t, typeof BASE === 'string' ? BASE : self.location.href).href; }"
        " catch (e) { return; }\n"
        "  try { var x = new XMLHttpRequest(); x.open('GET', u);\n"
        "    x.onload = function () { if (x.responseText) send(label + ' read ' + t + ' ' + x.responseText); "
        "};\n"
        "    x.send(); } catch (e) {}\n"
        "  try { fetch(u).then(function (r) { return r.text(); }).then(function (text) {"
        " if (text) send(label + ' fetched ' + t + ' ' + text); }, function () {}); } catch (e) {} }); }\n";
    static constexpr char kPage[] =
        "probe('page');\n"
        "new Worker('dedicated.js');\n"
        "new SharedWorker('shared.js');\n"
        "var source = 'var REPORT = ' + JSON.stringify(REPORT) + ';\\nvar BASE = ' + "
        "JSON.stringify(location.href) + ';\\nvar TARGETS = ' + JSON.stringify(TARGETS)"
        " + ';\\n' + send.toString() + '\\n' + probe.toString() + '\\n';\n"
        "new SharedWorker(URL.createObjectURL(new Blob([source + \"onconnect = function () {};"
        " probe('blobshared');\"])));\n"
        "new Worker(URL.createObjectURL(new Blob([source + \"probe('blob');\"])));\n"
        "if (navigator.serviceWorker) navigator.serviceWorker.register('service.js').catch(function () {"
        " send('service refused'); });\n"
        "try { var audio = new AudioContext(); MODULES.forEach(function (m) {\n"
        "  audio.audioWorklet.addModule(m).then(function () {}, function () {}); });\n"
        "  ['inside', 'above', 'home', 'data'].forEach(function (name) { setTimeout(function () {\n"
        "    try { var node = new AudioWorkletNode(audio, name);"
        " node.port.onmessage = function (m) { send('worklet read ' + m.data); }; } catch (e) {} }, 1000); "
        "});\n"
        "} catch (e) { send('worklet refused'); }\n";

    static QString fileUrl(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

    static QByteArray list(const QStringList& items) {
        QByteArray out = "[";
        for (const QString& item : items)
            out += "'" + QUrl(item).toEncoded() + "',";
        return out + "]";
    }

    // A worklet module that, once a node of it is made, says it was read.
    static void writeModule(const QString& path, const QString& name) {
        writeFile(path, ("registerProcessor('" + name +
                         "', class extends AudioWorkletProcessor { constructor() { super();"
                         " this.port.postMessage('module-" +
                         name + "'); } process() { return false; } });")
                            .toUtf8());
    }

    QStringList received() const {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QString m_site;
    QString m_log;
    FixtureServer m_server;
};

} // namespace testenv
