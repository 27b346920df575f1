/*
 * Supplies RemoteServerServices for a program that keeps its server list and last choice in its
 * own files. Encrypt and Decrypt go through one cipher member. The list lives at
 * config/servers.dat under the program path, and the last server's description is stored under
 * "LastServer" in settings section 2000. Folder browsing, the picture and the browse icon come
 * from shared helpers.
 */
#include "projects/shared/OwnRemoteServerServices.h"

#include "controls/IconResources.h"
#include "core/Dialogs.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"

namespace {

// The settings section "General" of the program's string table.
constexpr int kGeneralSection = 2000;

} // namespace

QString OwnRemoteServerServices::Encrypt(const QString& text) {
    return m_cipher.Encrypt(text);
}

QString OwnRemoteServerServices::Decrypt(const QString& text) {
    return m_cipher.Decrypt(text);
}

QString OwnRemoteServerServices::ServersFile() {
    return modMain::ProgramPath() + QStringLiteral("config/servers.dat");
}

QString OwnRemoteServerServices::LastServer() {
    // Blanks are trimmed from the stored value; when nothing was saved, the empty default comes
    // back.
    return modMain::TrimBlanks(
        modMain::GetRegEntry(kGeneralSection, QStringLiteral("LastServer"), QString()));
}

void OwnRemoteServerServices::SaveLastServer(const QString& description) {
    modMain::SaveRegEntry(kGeneralSection, QStringLiteral("LastServer"), description);
}

QString OwnRemoteServerServices::BrowseForFolder(QWidget* owner) {
    return modMain::BrowseForFolder(owner);
}

QPixmap OwnRemoteServerServices::Picture() {
    return QPixmap(modMain::ImageFile(QStringLiteral("servers.jpg")));
}

QIcon OwnRemoteServerServices::BrowseIcon() {
    return QIcon(controls::LoadIconResource(QStringLiteral("folderbrowse")));
}
