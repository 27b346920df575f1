#pragma once

#include <QString>
#include <sys/types.h>

namespace testenv {

// A virtual X server (Xvfb) of the test process's own, for the tests of what
// only a real window system does (native windows remade, keys queued by the
// server for a window): started on a display number the server picks free,
// which DISPLAY then names, and ended with the object. The server also ends
// when the test process dies.
class XServerOfItsOwn {
public:
    XServerOfItsOwn();
    ~XServerOfItsOwn();
    XServerOfItsOwn(const XServerOfItsOwn&) = delete;
    XServerOfItsOwn& operator=(const XServerOfItsOwn&) = delete;

    // ":N" once the server is up; empty when it could not be started, and
    // `error` says why.
    const QString& Display() const { return m_display; }
    const QString& Error() const { return m_error; }

private:
    pid_t m_pid = -1;
    QString m_display;
    QString m_error;
};

} // namespace testenv
