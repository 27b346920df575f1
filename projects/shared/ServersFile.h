#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

// One saved remote server as the FTP client and the publishing and project
// wizards keep it in servers.dat. Texts are held trimmed, the password in
// clear.
struct RemoteServer {
    QString Description; // names the server; blank marks a free record
    QString Address;
    quint16 Port = 21;
    QString User;
    qint16 PasswordMode = 0; // 0 prompt before connecting, 1 use Password
    QString Password;        // none is kept, read or written while PasswordMode is 0
    QString RemoteFolder;
    QString LocalFolder;
    qint16 ShowLoginMessages = 1;
    QByteArray Reserved = QByteArray(134, '\0'); // written back as read
};

// How the password field is enciphered: the suite's scrambler with one fixed
// key, unsalted, so the three programs read each other's records. The FTP
// client calls the scrambler itself, the wizards reach it through their host.
class PasswordCipher {
public:
    virtual ~PasswordCipher() = default;
    // Both take and give the field's 30 characters (Windows-1252 codes).
    virtual QString Encrypt(const QString& text) = 0;
    virtual QString Decrypt(const QString& text) = 0;
};

// The scrambler of this process.
class ScramblerCipher : public PasswordCipher {
public:
    QString Encrypt(const QString& text) override;
    QString Decrypt(const QString& text) override;
};

// servers.dat: 800-byte records numbered from 1, no header, nothing between
// them. Description 50, Address 50, Port (16 bits), User 30, PasswordMode
// (16 bits), Password 30 enciphered, RemoteFolder 250, LocalFolder 250,
// ShowLoginMessages (16 bits), 134 reserved bytes. Texts are Windows-1252
// padded with blanks, integers little-endian. Ports are unsigned, which
// reads every port an older writer could store the same.
namespace serversfile {

constexpr int kRecordLength = 800;
constexpr int kDescriptionWidth = 50;
constexpr int kAddressWidth = 50;
constexpr int kUserWidth = 30;
constexpr int kPasswordWidth = 30;
constexpr int kFolderWidth = 250;
constexpr std::int32_t kPasswordKey = 38407;

// One record; an empty result when the cipher failed to give the password
// field its 30 characters (nothing is written then).
QByteArray EncodeRecord(const RemoteServer& server, PasswordCipher& cipher);
RemoteServer DecodeRecord(const QByteArray& record, PasswordCipher& cipher);

// Whether every character of the text has a Windows-1252 byte.
bool Storable(const QString& text);

struct Contents {
    // The records with a non-blank description, in file order.
    QList<RemoteServer> servers;
    // False when the file is there but could not be read: it must then
    // never be written over, or the servers in it would be lost.
    bool writable = true;
    // What the user is told: why the file could not be read, or that a last
    // record only partly present was left out. Empty when all went well.
    QString warning;
};

// Reads the file; a missing one is an empty list.
Contents Read(const QString& path, PasswordCipher& cipher);

// Creates an empty file (only the user may read it, in a folder only the
// user may enter) when there is none; an existing file is never touched.
void CreateIfMissing(const QString& path);

// Writes the servers with a non-blank description, in order, as records 1,
// 2, 3 ...: a new file only the user may read, in a folder only the user may
// enter, renamed over the old one, so a failure leaves the old file whole.
// Empty when written; otherwise why not.
QString Write(const QString& path, const QList<RemoteServer>& servers, PasswordCipher& cipher);

} // namespace serversfile
