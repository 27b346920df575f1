#pragma once

#include <QList>
#include <QRect>
#include <QString>

// The FTP client's window settings: how the stored texts are read at load
// and which values the unload writes.
namespace ftp {

// Settings sections by string resource: "General" and "Windows\FTP".
constexpr int kGeneralSection = 2000;
constexpr int kWindowSection = 2020;

// "FileAutoView" is on when the text reads as the number 1 (leading blanks
// skipped, reading stops at the first character no number has).
bool FileAutoViewOf(const QString& text);

// The transfer-mode button that "DefaultTransferMode" toggles: "0" Auto,
// "1" ASCII, "2" Binary, compared as text; empty for any other text.
QString TransferModeButtonOf(const QString& text);

// What the unload finds.
struct WindowSnapshot {
    bool minimized = false;
    bool maximized = false;
    // The outer rectangle in twips (in the normal state).
    QRect outerTwips;
    int logBarTop = 0;
    int sideBarPercent = 0;
    int localBarTop = 0;
    int remoteBarTop = 0;
    bool fileAutoView = true;
};

struct SettingWrite {
    int section;
    QString name;
    QString value;
};

// The unload's writes, in order: nothing of the window while it is
// minimized, no rectangle while it is maximized, and "FileAutoView" always.
QList<SettingWrite> UnloadWrites(const WindowSnapshot& window);

} // namespace ftp
