/*
 * Answers the remote-server dialog's questions by forwarding each one to the host object held by
 * reference, which must outlive this object. Paths are built from the host's configuration and
 * images folders. An empty folder gives an empty path or a null picture rather than a name
 * relative to the current folder. Encrypt and Decrypt pass the same key, so what one scrambles the
 * other can restore.
 */
#include "Dev/Plugins/common/HostRemoteServerServices.h"

#include "core/TextHelpers.h"

namespace {

// The section and entry under which LastServer reads and SaveLastServer writes the last server
// used.
const QString kGeneral = QStringLiteral("General");
const QString kLastServer = QStringLiteral("LastServer");

} // namespace

QString HostRemoteServerServices::Encrypt(const QString& text) {
    return m_host.Plugin_Encrypt(text, serversfile::kPasswordKey);
}

QString HostRemoteServerServices::Decrypt(const QString& text) {
    return m_host.Plugin_Decrypt(text, serversfile::kPasswordKey);
}

// A host that cannot say where its configuration lies gives no file at all,
// never a name in whatever folder is current.
QString HostRemoteServerServices::ServersFile() {
    const QString folder = m_host.Plugin_ConfigPath();
    // The file name is appended to the folder directly, so the folder the host gives is taken to
    // end in its separator.
    return folder.isEmpty() ? QString() : folder + QStringLiteral("servers.dat");
}

QString HostRemoteServerServices::LastServer() {
    // Blanks around the stored description are trimmed; a missing entry reads as the empty
    // default.
    return modMain::TrimBlanks(m_host.Plugin_GetTQRegEntry(kGeneral, kLastServer, QString()));
}

void HostRemoteServerServices::SaveLastServer(const QString& description) {
    m_host.Plugin_SaveTQRegEntry(kGeneral, kLastServer, description);
}

QString HostRemoteServerServices::BrowseForFolder(QWidget* owner) {
    return m_host.Plugin_BrowseForFolder(owner);
}

QPixmap HostRemoteServerServices::Picture() {
    const QString images = m_host.Plugin_ImagesPath();
    return images.isEmpty() ? QPixmap() : QPixmap(images + QStringLiteral("servers.jpg"));
}

QIcon HostRemoteServerServices::BrowseIcon() {
    return QIcon(m_host.Plugin_LoadResPicture(QStringLiteral("folderbrowse"), 1));
}
