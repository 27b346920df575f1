/*
 * Reads and writes servers.dat, fixed-length records of one remote server each, enciphering
 * passwords through a PasswordCipher. Read checks every whole record for text before decoding any,
 * so a damaged or foreign file gives an empty list that is not written over; a trailing partial
 * record is dropped with a warning. Write builds all records in memory and replaces the file only
 * when every password was enciphered.
 */
#include "projects/shared/ServersFile.h"

#include "core/TextHelpers.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/VbError.h"
#include "projects/shared/FixedRecord.h"
#include "projects/shared/TextScrambler.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

QString ScramblerCipher::Encrypt(const QString& text) {
    return modMain::EncryptText(text, serversfile::kPasswordKey, false);
}

QString ScramblerCipher::Decrypt(const QString& text) {
    return modMain::DecryptText(text, serversfile::kPasswordKey, false);
}

namespace serversfile {

namespace {

// File not found, path not found: nothing there to keep.
constexpr int kMissingFile = 53;
constexpr int kMissingFolder = 76;

// Cuts to width, then pads with spaces, so the result is always exactly width characters: "ab" at
// width 4 gives "ab  ".
QString padded(const QString& text, int width) {
    return text.left(width).leftJustified(width, u' ');
}

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

// Whether a text field holds text: characters, then blanks or NULs to its
// end, as every writer leaves it; no control byte among the characters.
bool textField(QByteArrayView field) {
    // Example: "ftp" followed by NULs and then spaces passes, as the mixed padding is cut first;
    // "f\tp" fails for its tab.
    while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\0'))
        field.chop(1);
    return std::none_of(field.begin(), field.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7F; });
}

// Whether the record's text fields (the enciphered password apart, which
// may hold any byte) are text: a file of other bytes is no servers.dat, or
// a damaged one.
bool plausibleRecord(QByteArrayView record) {
    struct Field {
        int at;
        int width;
    };
    // Offsets follow EncodeRecord's order: each 2 added is one 16-bit integer (the port, then the
    // password mode), and the password field is skipped because it holds enciphered bytes.
    constexpr Field fields[] = {
        {0, kDescriptionWidth},
        {kDescriptionWidth, kAddressWidth},
        {kDescriptionWidth + kAddressWidth + 2, kUserWidth},
        {kDescriptionWidth + kAddressWidth + 2 + kUserWidth + 2 + kPasswordWidth, kFolderWidth},
        {kDescriptionWidth + kAddressWidth + 2 + kUserWidth + 2 + kPasswordWidth + kFolderWidth,
         kFolderWidth},
    };
    return std::all_of(std::begin(fields), std::end(fields),
                       [&](const Field& f) { return textField(record.sliced(f.at, f.width)); });
}

} // namespace

QByteArray EncodeRecord(const RemoteServer& server, PasswordCipher& cipher) {
    // A server whose password is asked for keeps none: the field's scrambling
    // has a fixed key, so a password stored there is as good as in clear.
    const QString kept = server.PasswordMode == 0 ? QString() : server.Password;
    // The password is padded before enciphering, so the enciphered text must keep exactly the
    // field's width; any other size gives up the record.
    const QString password = cipher.Encrypt(padded(kept, kPasswordWidth));
    if (password.size() != kPasswordWidth)
        return {};
    QByteArray record;
    record += fixedrecord::TextField(server.Description, kDescriptionWidth);
    record += fixedrecord::TextField(server.Address, kAddressWidth);
    fixedrecord::AppendInteger(record, server.Port);
    record += fixedrecord::TextField(server.User, kUserWidth);
    fixedrecord::AppendInteger(record, quint16(server.PasswordMode));
    record += platform::toCp1252(password);
    record += fixedrecord::TextField(server.RemoteFolder, kFolderWidth);
    record += fixedrecord::TextField(server.LocalFolder, kFolderWidth);
    fixedrecord::AppendInteger(record, quint16(server.ShowLoginMessages));
    // The kept Reserved bytes fill the rest, padded with NULs or cut, so the record is exactly
    // kRecordLength long.
    record += server.Reserved.leftJustified(kRecordLength - record.size(), '\0', true);
    return record;
}

RemoteServer DecodeRecord(const QByteArray& record, PasswordCipher& cipher) {
    fixedrecord::Reader reader(record, kRecordLength);
    RemoteServer server;
    server.Description = modMain::TrimBlanks(reader.text(kDescriptionWidth));
    server.Address = modMain::TrimBlanks(reader.text(kAddressWidth));
    server.Port = reader.integer();
    server.User = modMain::TrimBlanks(reader.text(kUserWidth));
    server.PasswordMode = qint16(reader.integer());
    // Decrypted, then trimmed, undoing the blank padding added before EncodeRecord enciphered it.
    const QString password = modMain::TrimBlanks(cipher.Decrypt(reader.text(kPasswordWidth)));
    // A password an older save left beside "prompt" is neither shown nor used, and the next save drops it.
    server.Password = server.PasswordMode == 0 ? QString() : password;
    server.RemoteFolder = modMain::TrimBlanks(reader.text(kFolderWidth));
    server.LocalFolder = modMain::TrimBlanks(reader.text(kFolderWidth));
    server.ShowLoginMessages = qint16(reader.integer());
    server.Reserved = reader.bytes(kRecordLength - 666);
    return server;
}

bool Storable(const QString& text) {
    return platform::fitsCp1252(text);
}

Contents Read(const QString& path, PasswordCipher& cipher) {
    Contents contents;
    if (path.isEmpty()) {
        contents.writable = false;
        contents.warning =
            QStringLiteral("The folder of the saved remote servers is not known, so they cannot be "
                           "shown or saved.");
        return contents;
    }
    QByteArray bytes;
    try {
        bytes = platform::ReadRegularFile(path);
    } catch (const platform::VbError& error) {
        // A missing file or folder is no error: an empty list, still writable, with no warning.
        if (error.number() == kMissingFile || error.number() == kMissingFolder)
            return contents;
        // Any other read error blocks writing, so the unread file is not replaced by an empty
        // list.
        contents.writable = false;
        contents.warning = QStringLiteral("The saved remote servers could not be read from ") + path +
                           QStringLiteral(" (") + error.description() +
                           QStringLiteral("). The list is empty, and the file will not be written over.");
        return contents;
    }
    const qsizetype whole = bytes.size() / kRecordLength;
    // Every whole record is checked before any is decoded, so one bad record turns down the whole
    // file rather than a part of it.
    for (qsizetype i = 0; i < whole; ++i) {
        if (plausibleRecord(QByteArrayView(bytes).sliced(i * kRecordLength, kRecordLength)))
            continue;
        contents.writable = false;
        contents.warning =
            QStringLiteral("The saved remote servers could not be read from ") + path +
            QStringLiteral(" (record %1 holds no text where its names are: the file is "
                           "damaged). The list is empty, and the file will not be written over.")
                .arg(i + 1);
        return contents;
    }
    for (qsizetype i = 0; i < whole; ++i) {
        RemoteServer server = DecodeRecord(bytes.mid(i * kRecordLength, kRecordLength), cipher);
        if (!server.Description.isEmpty())
            contents.servers << server;
    }
    // Example: a file of 2 records and 100 bytes more gives both servers and a warning naming 100
    // of kRecordLength bytes; the list stays writable.
    if (const qsizetype rest = bytes.size() % kRecordLength; rest != 0)
        contents.warning = QStringLiteral("The last record of ") + path +
                           QStringLiteral(" holds only %1 of its %2 "
                                          "bytes and was left out. "
                                          "Saving the list writes "
                                          "the file without it.")
                               .arg(rest)
                               .arg(kRecordLength);
    return contents;
}

void CreateIfMissing(const QString& path) {
    // Nothing is made without a path or when the folder cannot be made private.
    if (path.isEmpty() || !platform::MakePrivateFolder(folderOf(path)))
        return;
    // Created exclusively: a file another program made meanwhile, or a link
    // planted at the name, is left alone.
    QFile file(path);
    // NewOnly fails when anything already exists at the name, so an existing servers.dat is never
    // emptied; the new file is readable and writable by its owner alone.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString Write(const QString& path, const QList<RemoteServer>& servers, PasswordCipher& cipher) {
    QByteArray bytes;
    for (const RemoteServer& server : servers) {
        // Servers with a blank description are not saved, as Read lists none.
        if (modMain::TrimBlanks(server.Description).isEmpty())
            continue;
        const QByteArray record = EncodeRecord(server, cipher);
        // This happens before the folder is made or the file touched, so a failed cipher leaves
        // the old file as it was.
        if (record.isEmpty())
            return QStringLiteral("The password of ") + server.Description +
                   QStringLiteral(" could not be enciphered, so the remote servers were not saved.");
        bytes += record;
    }
    const QString cannot =
        QStringLiteral("The remote servers could not be saved to ") + path + QStringLiteral(": ");
    if (!platform::MakePrivateFolder(folderOf(path)))
        return cannot + QStringLiteral("its folder cannot be made or is not the user's own.");
    if (!platform::WriteReplacing(path, bytes, platform::FileAccess::Private))
        return cannot + qt_error_string(errno) + u'.';
    // An empty string means saved; any other is the message to show.
    return {};
}

} // namespace serversfile
