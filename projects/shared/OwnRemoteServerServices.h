#pragma once

#include "projects/shared/RemoteServerServices.h"

// The services of a program that keeps servers.dat below its own
// ProgramPath ("config/servers.dat") and "LastServer" in its own settings
// section "General": the FTP client.
class OwnRemoteServerServices : public RemoteServerServices {
public:
    QString Encrypt(const QString& text) override;
    QString Decrypt(const QString& text) override;
    QString ServersFile() override;
    QString LastServer() override;
    void SaveLastServer(const QString& description) override;
    QString BrowseForFolder(QWidget* owner) override;
    QPixmap Picture() override;
    QIcon BrowseIcon() override;
    bool SortsList() override { return false; }
    bool OkSaysExit() override { return true; }

private:
    ScramblerCipher m_cipher;
};
