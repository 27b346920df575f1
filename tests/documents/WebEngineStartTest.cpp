// The web engine starts with no way to a peer: no WebRTC over UDP and no
// WebTransport, in any frame or worker, whatever the user's own engine
// flags say. Checked with probe pages against listeners on the loopback.
#include "documents/WebEngineStart.h"

#include "core/ProgramPath.h"
#include "documents/InternalWebBrowser.h"
#include "documents/WizardPreviewView.h"
#include "tests/support/PageProbe.h"
#include "tests/support/TestEnvironment.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Where a page could send to: TURN and STUN servers over UDP and TCP, a
// peer's UDP and TCP candidates, a WebTransport server (QUIC over UDP).
// Each counts what reaches it; a connection is closed at once, so that what
// was made to wait on it gives up.
class Listeners {
public:
    Listeners() {
        for (QUdpSocket* socket : udp())
            EXPECT_TRUE(socket->bind(QHostAddress::LocalHost));
        for (QTcpServer* server : {&m_turnTcp, &m_peerTcp}) {
            EXPECT_TRUE(server->listen(QHostAddress::LocalHost));
            QObject::connect(server, &QTcpServer::newConnection, [this, server] {
                while (QTcpSocket* socket = server->nextPendingConnection()) {
                    ++m_connections;
                    socket->close();
                }
            });
        }
    }

    QByteArray Ports() const {
        return "{turnUdp: " + QByteArray::number(m_turnUdp.localPort()) +
               ", turnTcp: " + QByteArray::number(m_turnTcp.serverPort()) +
               ", peerUdp: " + QByteArray::number(m_peerUdp.localPort()) +
               ", peerTcp: " + QByteArray::number(m_peerTcp.serverPort()) +
               ", quic: " + QByteArray::number(m_quic.localPort()) + "}";
    }

    // What reached them, once what a worker or a late packet might still
    // send had time to come: "" when nothing did.
    std::string Heard() {
        QTest::qWait(1000);
        std::string heard;
        for (QUdpSocket* socket : udp())
            if (socket->hasPendingDatagrams())
                heard += "datagrams on " + std::to_string(socket->localPort()) + "; ";
        if (m_connections)
            heard += std::to_string(m_connections) + " connections";
        return heard;
    }

private:
    std::array<QUdpSocket*, 3> udp() { return {&m_turnUdp, &m_peerUdp, &m_quic}; }

    QUdpSocket m_turnUdp, m_peerUdp, m_quic;
    QTcpServer m_turnTcp, m_peerTcp;
    int m_connections = 0;
};

// A page that tries every way to a peer it has: WebRTC (TURN over UDP and
// TCP, STUN, and an answer whose candidates are the listeners) and
// WebTransport, from its own window, a frame of its markup, a frame its
// script makes (the constructor taken in the load that frame fires inside
// the append, by a custom element put in beside it, and by a script put in
// after it by the same call or written after it) and a worker. Its
// title lists how each try ended, once all have.
QByteArray PeerProbePage(const QByteArray& ports) {
    return "<html><head><title>waiting</title></head><body><iframe></iframe><script>\n"
           "var p = " +
           ports +
           ", left = 0, out = [];\n"
           "function ended(what) { out.push(what); if (--left == 0) document.title = out.sort().join('|') + "
           "'|'; }\n"
           "function answer(C, offer) { var other = new C(); return other.setRemoteDescription(offer)\n"
           "  .then(function () { return other.createAnswer(); }).then(function (a) { return {type: "
           "'answer',\n"
           "    sdp: a.sdp.replace(/a=candidate:.*\\r\\n/g, '').replace(/(m=application[^\\r]*\\r\\n)/,\n"
           "      '$1a=candidate:1 1 udp 2122260223 127.0.0.1 ' + p.peerUdp + ' typ host\\r\\n' +\n"
           "      'a=candidate:2 1 tcp 1518280447 127.0.0.1 ' + p.peerTcp + ' typ host tcptype "
           "passive\\r\\n')}; "
           "}); }\n"
           "function rtc(C, name) { ++left;\n"
           "  if (typeof C != 'function') return ended(name + ' has no WebRTC');\n"
           "  try { var pc = new C({iceServers: [{urls: ['turn:127.0.0.1:' + p.turnUdp + '?transport=udp',\n"
           "      'turn:127.0.0.1:' + p.turnTcp + '?transport=tcp', 'stun:127.0.0.1:' + p.turnUdp],\n"
           "      username: 'secret', credential: 'x'}]});\n"
           "    pc.createDataChannel('d');\n"
           "    pc.onicegatheringstatechange = function () {\n"
           "      if (pc.iceGatheringState == 'complete') ended(name + ' gathered'); };\n"
           "    pc.createOffer().then(function (o) { return pc.setLocalDescription(o).then(function () {\n"
           "      return answer(C, o); }); }).then(function (a) { return pc.setRemoteDescription(a); });\n"
           "  } catch (e) { ended(name + ' WebRTC refused'); } }\n"
           "function transport(W, name) { ++left;\n"
           "  if (typeof W != 'function') return ended(name + ' has no WebTransport');\n"
           "  try { new W('https://127.0.0.1:' + p.quic + '/x?data=secret').ready.then(\n"
           "      function () { ended(name + ' WebTransport open'); }, function () { ended(name + ' "
           "WebTransport "
           "failed'); });\n"
           "  } catch (e) { ended(name + ' WebTransport refused'); } }\n"
           "function both(w, name) { rtc(w.RTCPeerConnection, name); transport(w.WebTransport, name); }\n"
           "++left;\n"
           "both(window, 'window');\n"
           "both(window[0], 'markup frame');\n"
           "var f = document.createElement('iframe');\n"
           "f.onload = function () { both(window[window.length - 1], 'loading frame'); };\n"
           "document.body.appendChild(f);\n"
           "customElements.define('x-taker', class extends HTMLElement {\n"
           "  connectedCallback() { both(window[window.length - 1], 'custom element'); } });\n"
           "var pair = document.createDocumentFragment();\n"
           "pair.appendChild(document.createElement('iframe')); "
           "pair.appendChild(document.createElement('x-taker'));\n"
           "document.body.appendChild(pair);\n"
           // A script put in by the same call as a frame, after it, runs
           // inside that call: each way to do that takes the frame's own.
           "function taking(name) { return \"rtc(frames[frames.length - 1].RTCPeerConnection, '\" + name + "
           "\"')\"; }\n"
           "function scriptTaking(name) { var s = document.createElement('script'); s.textContent = "
           "taking(name); return s; }\n"
           "function srcdocFrame() { var f = document.createElement('iframe'); f.srcdoc = 'x'; return f; }\n"
           "var bundle = document.createDocumentFragment();\n"
           "bundle.appendChild(srcdocFrame()); bundle.appendChild(scriptTaking('fragment script'));\n"
           "document.body.appendChild(bundle);\n"
           "var box = document.createElement('div');\n"
           "box.appendChild(srcdocFrame()); box.appendChild(scriptTaking('nested script'));\n"
           "document.body.appendChild(box);\n"
           "var range = document.createRange(); range.selectNodeContents(document.body);\n"
           "document.body.append(range.createContextualFragment(\n"
           "  '<div><iframe srcdoc=x></iframe></div><script>' + taking('contextual fragment') + "
           "'<\\/script>'));\n"
           "var mark = document.body.appendChild(document.createElement('p'));\n"
           "mark.replaceWith(srcdocFrame(), 'text', scriptTaking('several nodes'));\n"
           // A table's head and a document's body are put in by their setters.
           "var table = document.body.appendChild(document.createElement('table'));\n"
           "var head = document.createElement('thead'), cell = head.insertRow().insertCell();\n"
           "cell.appendChild(srcdocFrame()); cell.appendChild(scriptTaking('table head'));\n"
           "table.tHead = head;\n"
           "var bodied = document.body.appendChild(document.createElement('iframe')).contentDocument;\n"
           "var newBody = bodied.createElement('body'), inner = bodied.createElement('iframe');\n"
           "inner.srcdoc = 'x'; newBody.appendChild(inner);\n"
           "var innerScript = bodied.createElement('script');\n"
           "innerScript.textContent = \"parent.rtc(frames[0].RTCPeerConnection, 'new body')\";\n"
           "newBody.appendChild(innerScript); bodied.body = newBody;\n"
           "var holder = document.body.appendChild(document.createElement('iframe')).contentDocument;\n"
           "holder.open(); holder.write('<iframe "
           "srcdoc=x></iframe><script>parent.rtc(frames[0].RTCPeerConnection, "
           "\"frame written\")<\\/script>'); holder.close();\n"
           "document.write('<iframe title=\"a>b\" srcdoc=x></iframe><script>' + taking('written script') + "
           "'<\\/script>');\n"
           "var worker = new Worker(URL.createObjectURL(new Blob([\"var p = \" + JSON.stringify(p) + "
           "\";\\n\" +\n"
           "  \"function say(what) { postMessage('worker ' + what); }\\n\" +\n"
           "  \"say(typeof RTCPeerConnection == 'function' ? 'WebRTC' : 'has no WebRTC');\\n\" +\n"
           "  \"if (typeof WebTransport != 'function') say('has no WebTransport'); else\\n\" +\n"
           "  \"  new WebTransport('https://127.0.0.1:' + p.quic + '/w').ready.then(function () { "
           "say('WebTransport "
           "open'); },\\n\" +\n"
           "  \"    function () { say('WebTransport failed'); });\\n\"])));\n"
           "left += 2; worker.onmessage = function (e) { ended(e.data); };\n"
           "ended('page ran');\n"
           "</script></body></html>";
}

QString writeProbePage(const Listeners& listeners) {
    const QString page = testenv::makeTempDir("peers") + "/page.html";
    EXPECT_TRUE(testenv::writeFile(page, PeerProbePage(listeners.Ports())));
    return page;
}

} // namespace

// The user's own engine flags stay as they were, and none of them, given
// before ours, turns a transport back on: the engine keeps a switch's last
// value, and the blink features the user turned off stay off.
TEST(WebEngineStart, KeepsTheUsersFlagsAndClosesThePeersAfterThem) {
    const QByteArray closing = " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    struct Case {
        QByteArray user;
        QByteArray flags;
    };
    const Case cases[] = {
        {"", "--disable-blink-features=WebTransport" + closing},
        {"  --lang=de  ", "--lang=de --disable-blink-features=WebTransport" + closing},
        {"--force-webrtc-ip-handling-policy=default --enable-blink-features=WebTransport",
         "--force-webrtc-ip-handling-policy=default --enable-blink-features=WebTransport "
         "--disable-blink-features=WebTransport" +
             closing},
        {"--disable-blink-features=Serial,WebUSB --x -disable-blink-features=WebTransport,Foo",
         "--disable-blink-features=Serial,WebUSB --x -disable-blink-features=WebTransport,Foo "
         "--disable-blink-features=Serial,WebUSB,WebTransport,Foo" +
             closing},
        {"\"--disable-blink-features=Serial\" --y", "\"--disable-blink-features=Serial\" --y "
                                                    "--disable-blink-features=Serial,WebTransport" +
                                                        closing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        EXPECT_EQ(WebEngineStart::ClosedFlags(c.user).toStdString(), c.flags.toStdString());
    }
}

// The engine itself, with no guard in the page: every window and frame may
// make a WebRTC connection, but none sends a datagram, and no page, frame or
// worker has WebTransport.
TEST(WebEngineStart, TheEngineSendsNoDatagramToAPeer) {
    Listeners listeners;
    const QString page = writeProbePage(listeners);
    QWebEngineProfile profile;
    QWebEnginePage bare(&profile);
    bare.load(QUrl::fromLocalFile(page));
    const QString title = testenv::ProbedTitle(bare);
    EXPECT_TRUE(title.contains(u"window gathered")) << title.toStdString();
    EXPECT_TRUE(title.contains(u"loading frame gathered")) << title.toStdString();
    for (const char* what : {"window", "markup frame", "loading frame", "custom element", "worker"})
        EXPECT_TRUE(title.contains(QString::fromLatin1(what) + QStringLiteral(" has no WebTransport")))
            << title.toStdString();
    // A TCP connection is the page guard's to refuse (the next test); the
    // engine has no switch for it.
    const std::string heard = listeners.Heard();
    EXPECT_EQ(heard.find("datagrams"), std::string::npos) << heard;
}

// No preview, the main one or a wizard's, reaches a peer by any route a
// page has, the frames it makes included: nothing reaches the listeners.
TEST(WebEngineStart, NoPreviewReachesAPeer) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    Listeners listeners;
    const QString page = writeProbePage(listeners);
    const std::string refusedEverywhere =
        "contextual fragment has no WebRTC|custom element has no WebRTC|custom element has no WebTransport|"
        "fragment script has no WebRTC|frame written has no WebRTC|loading frame has no WebRTC|"
        "loading frame has no WebTransport|markup frame has no WebRTC|markup frame has no WebTransport|"
        "nested script has no WebRTC|new body has no WebRTC|page ran|"
        "several nodes has no WebRTC|table head has no WebRTC|window has no WebRTC|window has no "
        "WebTransport|worker has no WebRTC|"
        "worker has no WebTransport|written script has no WebRTC|";
    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    WizardPreviewView wizardPreview;
    wizardPreview.resize(400, 300);
    wizardPreview.show();
    const testenv::ShownPreview previews[] = {
        {"the main preview", [&]() -> QWebEnginePage& { return testenv::ShowInMainPreview(browser, page); }},
        {"a wizard's preview",
         [&]() -> QWebEnginePage& {
             wizardPreview.ShowFile(QUrl::fromLocalFile(page), QUrl::fromLocalFile(page));
             return *wizardPreview.page();
         }},
    };
    for (const testenv::ShownPreview& p : previews) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(testenv::ProbedTitle(p.show()).toStdString(), refusedEverywhere);
        EXPECT_EQ(listeners.Heard(), "");
    }
}

// A page whose scripts come in the same call as frames, before and after
// them, in a fragment, an element, several nodes or written markup: in a
// preview its scripts run in the order they do in a bare page, and leave
// the same document.
TEST(WebEngineStart, ScriptsBesideNewFramesRunAsInABarePage) {
    modMain::SetProgramPath(testenv::makeTempDir("program") + "/");
    const QString page = testenv::makeTempDir("order") + "/page.html";
    ASSERT_TRUE(testenv::writeFile(
        page, "<html><head><title>waiting</title></head><body><script>\n"
              "var order = [];\n"
              "function script(name) { var s = document.createElement('script');\n"
              "  s.textContent = \"order.push('\" + name + \"')\"; return s; }\n"
              "function frame() { var f = document.createElement('iframe'); f.srcdoc = 'x'; return f; }\n"
              "var bundle = document.createDocumentFragment();\n"
              "bundle.append(script('a'), frame(), script('b'), frame(), script('c'));\n"
              "document.body.appendChild(bundle);\n"
              "var box = document.createElement('div'); box.append(frame(), script('d'));\n"
              "box.firstChild.appendChild(script('in frame'));\n"
              "document.body.appendChild(box);\n"
              "document.body.lastChild.before(frame(), 'text', script('e'), script('f'));\n"
              "document.write('<p><iframe srcdoc=y></iframe><script>order.push(\"g\")<\\/script>');\n"
              "document.writeln('<script>order.push(\"h\")<\\/script></p>');\n"
              "order.push('end');\n"
              "document.title = order.join(',') + '|' + document.body.innerHTML;\n"
              "</script></body></html>"));
    QWebEngineProfile bareProfile;
    QWebEnginePage bare(&bareProfile);
    bare.load(QUrl::fromLocalFile(page));
    const QString inBarePage = testenv::ProbedTitle(bare);
    EXPECT_TRUE(inBarePage.startsWith(u"a,b,c,in frame,d,e,f,g,h,end|")) << inBarePage.toStdString();
    InternalWebBrowser browser;
    browser.resize(400, 300);
    browser.show();
    EXPECT_EQ(testenv::ProbedTitle(testenv::ShowInMainPreview(browser, page)).toStdString(),
              inBarePage.toStdString());
}
