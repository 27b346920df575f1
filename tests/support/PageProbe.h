#pragma once

// What a page shown by the web engine can read of the disk, and whether it
// can leave: probes that run as the page's own script, with the answers put
// into its title.
#include "documents/InternalWebBrowser.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>

namespace testenv {

// The page's script functions: get(u) asks for an address with a
// synchronous request and answers "read:<text>" or "refused" (no answer, or
// one that says the server gives nothing there); framedText()
// reads the text of the frame "f" the same way.
inline QByteArray ProbeFunctions() {
    return "function get(u) { try { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send();\n"
           "  return x.status >= 400 || (x.status == 0 && !x.responseText) ? 'refused'"
           " : 'read:' + x.responseText.trim(); }\n"
           "  catch (e) { return 'refused'; } }\n"
           "function framedText() { try { var t = "
           "document.getElementById('f').contentDocument.body.innerText;\n"
           "  return t ? 'read:' + t.trim() : 'refused'; } catch (e) { return 'refused'; } }\n";
}

inline QByteArray AddressList(const QStringList& addresses) {
    QByteArray list;
    for (const QString& address : addresses)
        list += "'" + QUrl(address).toEncoded() + "',";
    return list;
}

// A page that tries each address with a request from its script and, for
// the secret, through a frame whose text it then reads; its title becomes
// what came back ("read:<text>" or "refused" for each), then whether its
// picture and style sheet loaded.
inline QByteArray ProbingPage(const QStringList& addresses, const QString& framed) {
    return "<html><head><title>waiting</title><link rel=stylesheet href='look.css'></head><body>"
           "<img id=pic src='pic.png'><iframe id=f src='" +
           QUrl(framed).toEncoded() + "'></iframe><script>\n" + ProbeFunctions() +
           "window.onload = function () { var out = [" + AddressList(addresses) +
           "].map(get); out.push(framedText());\n"
           "  out.push(document.getElementById('pic').naturalWidth > 0 ? 'picture' : 'no picture');\n"
           "  out.push(getComputedStyle(document.body).marginLeft == '37px' ? 'styled' : 'unstyled');\n"
           "  document.title = out.join('|'); };\n"
           "</script></body></html>";
}

// A script that asks for each address, then tries to take the page to
// `away`, and only a while later (time enough for a load it was let make,
// whose page is titled "moved") puts the answers, joined by "|", into the
// title. Runs as a page's own script or through runJavaScript.
inline QByteArray ProbeScript(const QStringList& addresses, const QUrl& away) {
    return ProbeFunctions() + "(function () { var out = [" + AddressList(addresses) +
           "].map(get);\n  location.href = '" + away.toEncoded() +
           "';\n  setTimeout(function () { document.title = out.join('|'); }, 500); })();\n";
}

// The page a probe tries to go to: a file titled "moved" in `folder`.
inline QUrl AwayPage(const QString& folder) {
    const QString away = folder + "/away.html";
    EXPECT_TRUE(writeFile(away, "<html><head><title>moved</title></head><body>moved</body></html>"));
    return QUrl::fromLocalFile(away);
}

// The page's title once the probe answered ("|" in it) or the page moved;
// "(no answer)" otherwise.
inline QString ProbedTitle(QWebEnginePage& page, int milliseconds = 120000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        const QString title = page.title();
        if (title.contains(u'|') || title == u"moved")
            return title;
        QTest::qWait(50);
    }
    return QStringLiteral("(no answer)");
}

// A site's files the probing page uses: inside.txt ("site text"), a style
// sheet that sets the body's margin and a picture.
inline void WriteSite(const QString& site) {
    ASSERT_TRUE(writeFile(site + "/inside.txt", "site text"));
    ASSERT_TRUE(writeFile(site + "/look.css", "body { margin-left: 37px }"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(site + "/pic.png"));
}

// The site's files of WriteSite put straight into the home folder (a
// temporary one in tests) as a page saved there finds them, with
// "sub/inside.txt" in a folder below; answers the home folder.
inline QString WriteHomeFiles() {
    const QString home = QDir::homePath();
    WriteSite(home);
    EXPECT_TRUE(writeFile(home + "/sub/inside.txt", "below home"));
    return home;
}

// A preview a page is shown in: the name its checks are reported under and
// how the page is shown, answering the web page that shows it.
struct ShownPreview {
    const char* name;
    std::function<QWebEnginePage&()> show;
};

// Shows the file `page` in the main preview (the Web View).
inline QWebEnginePage& ShowInMainPreview(InternalWebBrowser& browser, const QString& page) {
    browser.Navigate(page);
    return *browser.findChild<QWebEngineView*>("WebEngineView")->page();
}

} // namespace testenv
