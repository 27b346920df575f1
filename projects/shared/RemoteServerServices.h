#pragma once

#include "projects/shared/ServersFile.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

// What the remote-server dialog needs of the program it runs in. The FTP
// client serves it from its own settings and folders; the publishing and
// project wizards from the main program, through their host. The cipher is
// the same everywhere, so the three read each other's servers.dat.
class RemoteServerServices : public PasswordCipher {
public:
    // The full path of servers.dat; empty when it cannot be known.
    virtual QString ServersFile() = 0;
    // The description of the server last chosen with OK, and storing it.
    virtual QString LastServer() = 0;
    virtual void SaveLastServer(const QString& description) = 0;
    // The folder the user picks for the local folder, empty when cancelled.
    virtual QString BrowseForFolder(QWidget* owner) = 0;
    // The picture beside the fields and the browse button's icon (null when
    // missing: the place stays empty).
    virtual QPixmap Picture() = 0;
    virtual QIcon BrowseIcon() = 0;
    // The wizards list the servers alphabetically, the FTP client in the
    // order of the file.
    virtual bool SortsList() = 0;
    // The FTP client's OK warnings say "save and exit.", the wizards' "save.".
    virtual bool OkSaysExit() = 0;
};
