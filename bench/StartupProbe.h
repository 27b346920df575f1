#pragma once

// What the start-up benchmarks share: a home of its own for each program they
// start, and the moment the display maps a window of a given name.

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <xcb/xcb.h>

namespace bench {

using Clock = std::chrono::steady_clock;

// The display, told to report the windows mapped on it; null, with a word on
// standard error, when there is none.
inline xcb_connection_t* WatchedDisplay() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return nullptr;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    return c;
}

inline QString WindowName(xcb_connection_t* c, xcb_window_t w) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    if (!reply)
        return {};
    const QString name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                           xcb_get_property_value_length(reply));
    free(reply);
    return name;
}

// Waits for a window whose name starts with `title` to be mapped; the time
// since `t0` in ms, or -1 after `limitMs`.
inline double WaitForWindow(xcb_connection_t* c, const QString& title, Clock::time_point t0, int limitMs) {
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            free(event);
            if (mapped && WindowName(c, window).startsWith(title))
                return ms;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (ms > limitMs)
            return -1;
        poll(&fd, 1, 5);
    }
}

// A home of its own for a program started by a benchmark, below `home`: its settings skip the first-run
// wizard and the start page, nothing else.
inline QProcessEnvironment HomeIn(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TAMVEX_HOME", "TMPDIR"}) {
        const QString dir = home.path() + u'/' + QLatin1String(name);
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QLatin1String(name), dir);
    }
    QDir().mkpath(home.path() + QStringLiteral("/XDG_CONFIG_HOME/Velmora Software"));
    QFile settings(home.path() + QStringLiteral("/XDG_CONFIG_HOME/Velmora Software/Tamvex.settings"));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("VELMORA-SETTINGS\t1\nK\nK\tGeneral\nS\tVersion\t4.0\nS\tShowStartPage\t0\nEND\n");
    return env;
}

} // namespace bench
