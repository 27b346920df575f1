#pragma once

class QObject;
class QWebEngineProfile;

// A profile for the pages the programs preview: nothing kept on disk and
// no cache, so a preview file rewritten under the same name always shows
// its new text; and no WebRTC, whose connections pass no request guard and
// could carry what a page's script read (in a TURN server's user name). The
// first profile starts the web engine, with no way to a peer over UDP.
QWebEngineProfile* MakePreviewProfile(QObject* parent);
