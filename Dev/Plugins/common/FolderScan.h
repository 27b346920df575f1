#pragma once

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>
#include <functional>

// The walk over a project's folder tree that the project and
// synchronisation wizards share: depth-first, each folder's entries in the
// order the file system lists them, a subfolder searched where it is listed.
// Hidden files and folders are taken like any other; a link to a folder is
// not entered, so a link back up the tree cannot make the walk endless.
namespace FolderScan {

struct Options {
    // "*.html;*.gif;" - a file is taken when "*." and its extension and ";"
    // occur in the list, compared without regard to case.
    QString Extensions;
    // A file of this name, compared without regard to case, is passed over
    // in every folder (the project file itself).
    QString SkipName;
    // Asked before each entry; true ends the walk.
    std::function<bool()> Stopped;
    // Told the folder and name about to be looked at, at most every 40 ms.
    std::function<void(const QString& path)> Status;
};

// Says when a status line is due again: the first time, then at most every
// 40 ms, so that a long walk does not spend its time painting.
class StatusThrottle {
public:
    bool Due();

private:
    QElapsedTimer m_since;
};

// Whether the extension list takes a file of that name.
bool ExtensionTaken(const QString& extensions, const QString& fileName);

// Walks folder (ending in "/") and hands each file taken to take as its path
// below folder: the file system's bytes, "/" between folders. A folder that
// cannot be listed gives nothing. Sites hold tens of thousands of files, so
// the walk reads the folders itself and makes no text of a name it passes.
void Walk(const QString& folder, const Options& options,
          const std::function<void(QByteArrayView relative)>& take);

// The full path of a file Walk handed over.
QString FullPath(const QString& folder, QByteArrayView relative);

} // namespace FolderScan
