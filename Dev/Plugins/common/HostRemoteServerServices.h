#pragma once

#include "Dev/Plugins/common/IPluginHost.h"
#include "projects/shared/RemoteServerServices.h"

// The remote-server dialog's services inside a wizard, through the host it
// was started with: the main program's servers.dat (Plugin_ConfigPath), its
// scrambler, its "General\LastServer" (shared by the wizards, apart from the
// FTP client's), its folder dialog, pictures and icons. The list is kept in
// alphabetical order.
class HostRemoteServerServices : public RemoteServerServices {
public:
    explicit HostRemoteServerServices(tq::IPluginHost& host) : m_host(host) {}

    QString Encrypt(const QString& text) override;
    QString Decrypt(const QString& text) override;
    QString ServersFile() override;
    QString LastServer() override;
    void SaveLastServer(const QString& description) override;
    QString BrowseForFolder(QWidget* owner) override;
    QPixmap Picture() override;
    QIcon BrowseIcon() override;
    bool SortsList() override { return true; }
    bool OkSaysExit() override { return false; }

private:
    tq::IPluginHost& m_host;
};
