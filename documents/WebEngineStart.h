#pragma once

#include <QByteArray>

// The web engine starts with no way to a peer: WebRTC sends no UDP (no host
// or mDNS candidate, no STUN, no TURN over UDP) and no page, frame or worker
// has WebTransport. Connections like these pass no request guard, and a
// page's script could put what it read into them (a TURN user name, a
// WebTransport address); a guard inside the page can be walked around from a
// frame the script makes, so the engine itself is started without them.
namespace WebEngineStart {

// The switches the engine starts with: the user's own (`userFlags`, the
// text of QTWEBENGINE_CHROMIUM_FLAGS), then ours. The engine keeps the last
// value of a switch given twice, so the user's flags cannot turn the
// transports back on, and the blink features the user turned off stay off.
QByteArray ClosedFlags(const QByteArray& userFlags);

// Starts the engine with ClosedFlags, once; later calls do nothing. Called
// before the first web view or profile is made (a view starts the engine
// too). The environment keeps the user's own flags for the programs started
// from here.
void Start();

// Gives this process and those it starts ClosedFlags for good, for a process
// that may make a web view without calling Start (a test program).
void CloseForProcess();

} // namespace WebEngineStart
