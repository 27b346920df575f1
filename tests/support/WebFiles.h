#pragma once

// A page built on files from the web, as one using a CDN's framework is: a
// style sheet with a web font, a picture and a script, served by a loopback
// HTTP server that stands in for the web. Checks what a view that shows the
// page took of them.
#include "tests/support/FixtureServer.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <memory>

namespace testenv {

// What a view shows of every file of the page when it took them all.
inline constexpr char kAllWebFilesShown[] = "sheet|font|picture|script";

class WebFiles {
public:
    WebFiles() : m_folder(makeTempDir("the web")), m_server("web_files_server.py", {m_folder}) {
        writeFile(m_folder + "/look.css", "@font-face { font-family: WebFace; src: url(face.ttf); }\n"
                                          "body { margin-left: 37px; font-family: WebFace; }\n");
        writeFile(m_folder + "/mark.js", "document.documentElement.setAttribute('data-web', 'ran');\n");
        // The font that Debian's fonts-dejavu-core installs, which the programs need anyway.
        QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                    m_folder + "/face.ttf");
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(m_folder + "/pic.png");
    }

    // The server runs and has every file.
    bool Ready() const {
        for (const char* name : {"look.css", "mark.js", "face.ttf", "pic.png"})
            if (!QFile::exists(m_folder + "/" + name))
                return false;
        return m_server.started();
    }

    QString Address(const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.port()).arg(name);
    }

    // A page titled `title` that takes its look, its picture and a script from the web.
    QByteArray Page(const QString& title) const {
        return ("<html><head><title>" + title + "</title><link rel=\"stylesheet\" href=\"" +
                Address("look.css") + "\"><script src=\"" + Address("mark.js") +
                "\"></script></head><body><p>Styled from the web</p><img src=\"" + Address("pic.png") +
                "\"></body></html>")
            .toUtf8();
    }

private:
    QString m_folder;
    FixtureServer m_server;
};

// What the page titled `title` took from the web, once it is shown and
// settled: "sheet" or "no sheet", "font" or "no font", "picture" or "no
// picture", "script" or "no script", joined by "|"; "(no answer)" when it
// never settles. Asked in `world`, so it also reads a page that runs no
// script of its own.
inline QString WebFilesShown(QWebEnginePage& page, const QString& title,
                             quint32 world = QWebEngineScript::MainWorld) {
    // Settled: loaded, and the web font, when its sheet declared one, loaded or failed.
    const QString probe =
        QStringLiteral(
            "(function () {\n"
            "  if (document.title != '%1') return '';\n"
            "  var face = Array.from(document.fonts).filter(function (f) {\n"
            "    return f.family.replace(/\"/g, '') == 'WebFace'; })[0];\n"
            "  if (document.readyState != 'complete' || (face && face.status != 'loaded' && face.status != "
            "'error'))\n"
            "    return '';\n"
            "  var img = document.images[0];\n"
            "  return [getComputedStyle(document.body).marginLeft == '37px' ? 'sheet' : 'no sheet',\n"
            "    face && face.status == 'loaded' ? 'font' : 'no font',\n"
            "    img && img.naturalWidth == 6 ? 'picture' : 'no picture',\n"
            "    document.documentElement.getAttribute('data-web') == 'ran' ? 'script' : 'no "
            "script'].join('|');\n"
            "})()")
            .arg(title);
    auto answer = std::make_shared<QString>();
    auto asking = std::make_shared<bool>(false);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWaitMs) {
        if (!*asking) {
            *asking = true;
            page.runJavaScript(probe, world, [answer, asking](const QVariant& value) {
                *answer = value.toString();
                *asking = false;
            });
        }
        if (!answer->isEmpty())
            return *answer;
        QTest::qWait(50);
    }
    return QStringLiteral("(no answer)");
}

} // namespace testenv
