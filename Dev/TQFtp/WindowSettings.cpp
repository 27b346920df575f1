/*
 * Converts between stored setting texts and window values, with no access to a window. At load it
 * turns texts into the AutoView flag and the toolbar button for the transfer mode. At unload it
 * turns a snapshot into the ordered list of setting writes. It also picks the first-start
 * rectangle and the start folder.
 */
#include "Dev/TQFtp/WindowSettings.h"

#include "platform/VbConvert.h"

#include <QFileInfo>

namespace ftp {

bool FileAutoViewOf(const QString& text) {
    // For example, "1", "1.0" and "01" are on; "2", "" and "abc" are off.
    return platform::Val(text) == 1.0;
}

QString TransferModeButtonOf(const QString& text) {
    if (text == u"0")
        return QStringLiteral("Auto File Transfer Mode");
    if (text == u"1")
        return QStringLiteral("ASCII File Transfer Mode");
    if (text == u"2")
        return QStringLiteral("Binary File Transfer Mode");
    return QString();
}

QList<SettingWrite> UnloadWrites(const WindowSnapshot& w) {
    QList<SettingWrite> writes;
    const auto window = [&](const char* name, int value) {
        writes.append({kWindowSection, QLatin1String(name), QString::number(value)});
    };
    // A minimized window writes no state, so a stored state is only ever 2 or 0.
    if (!w.minimized) {
        window("WindowState", w.maximized ? 2 : 0);
        window("Splitter1", w.logBarTop);
        window("Splitter2", w.sideBarPercent);
        window("Splitter3", w.localBarTop);
        window("Splitter4", w.remoteBarTop);
    }
    // Only the normal state writes its rectangle, so restoring a maximized window brings back the
    // last normal place.
    if (!w.minimized && !w.maximized) {
        window("Left", w.outerTwips.left());
        window("Top", w.outerTwips.top());
        window("Width", w.outerTwips.width());
        window("Height", w.outerTwips.height());
    }
    writes.append({kGeneralSection, QStringLiteral("FileAutoView"), w.fileAutoView ? "1" : "0"});
    writes.append({kGeneralSection, QStringLiteral("LocalFolder"), w.localFolder});
    return writes;
}

QRect FirstStartRect(const QRect& available, const QSize& designed) {
    // Example: a free area of 1000x800 with a designed size of 700x500 gives 800x640. With a
    // designed size of 1200x500 it gives 1200x640, which is then bounded to 1000x640.
    const QSize size = designed.expandedTo(available.size() * 4 / 5).boundedTo(available.size());
    QRect rect(QPoint(0, 0), size);
    // The centre is that of the free area itself, so the rectangle keeps the screen's offset on a
    // multi-screen desktop.
    rect.moveCenter(available.center());
    return rect;
}

QString StartFolder(const QString& stored, const QString& home) {
    // A stored path that is now a file, or no longer exists, falls back to home.
    return !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : home;
}

} // namespace ftp
