#pragma once

#include <QGuiApplication>

namespace ftp {

// The hourglass pointer over the whole program while the FTP client waits
// for a server or the file system; the default pointer comes back at
// Restore or at the end of the scope, whichever is first.
class Hourglass {
public:
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { Restore(); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

    void Restore() {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

} // namespace ftp
