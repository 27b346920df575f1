#pragma once

#include <QList>
#include <QRect>
#include <QSize>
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
    // The local folder shown, where the next start opens.
    QString localFolder;
};

struct SettingWrite {
    int section;
    QString name;
    QString value;
};

// The unload's writes, in order: nothing of the window while it is
// minimized, no rectangle while it is maximized, and "FileAutoView" and
// "LocalFolder" always.
QList<SettingWrite> UnloadWrites(const WindowSnapshot& window);

// The window's place before any is stored: centred on the screen's free
// area, four fifths of it but not below the designed size, nor above the
// area itself.
QRect FirstStartRect(const QRect& available, const QSize& designed);

// Where the local side opens: the folder stored at the last unload while it
// is one, otherwise the user's home folder.
QString StartFolder(const QString& stored, const QString& home);

} // namespace ftp
