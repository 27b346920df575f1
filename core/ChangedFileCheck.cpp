#include "core/ChangedFileCheck.h"

#include "core/FileIdentity.h"
#include "platform/UiSeam.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

namespace modMain {

namespace {

// The state of a name where no file stands.
const QString kNoFile = QStringLiteral("none");

// A state's fields: device, inode, size, modification time, change time
// and, after them, the digest of the bytes.
constexpr qsizetype kStatFields = 5;

// Which file stands at the name, its size and times; kNoFile when none.
// The change time moves with every write, even one that sets the
// modification time back; a file written anew and renamed over the name
// is another file.
QString statOf(const QString& path, bool* regular = nullptr) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return kNoFile;
    if (regular)
        *regular = S_ISREG(st.st_mode);
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

// The digest of the file's bytes; empty when it cannot be read.
QString digestOf(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QString FileStateOf(const QString& path) {
    bool regular = false;
    const QString stat = statOf(path, &regular);
    // The bytes too: a new time, mode or file at the name with the same bytes
    // is no change of the file's text.
    return stat == kNoFile || !regular ? stat : stat + u':' + digestOf(path);
}

bool FileChangedSince(const QString& path, const QString& state) {
    if (path.isEmpty() || state.isEmpty())
        return false;
    bool regular = false;
    const QString now = statOf(path, &regular);
    if (now == kNoFile)
        return false;
    const QStringList noted = state.split(u':');
    const QStringList current = now.split(u':');
    if (noted.mid(0, kStatFields) == current)
        return false;
    // Another size is other bytes; a state noted without its digest (by an
    // older version, kept with unsaved work) tells no more than its fields.
    const QString digest = noted.value(kStatFields);
    if (noted.size() != kStatFields + 1 || digest.isEmpty() || !regular || noted.value(2) != current.value(2))
        return true;
    return digestOf(path) != digest;
}

QString FileStateAfterMove(const QString& path, const QString& before) {
    const QString now = FileStateOf(path);
    // Fields: device, inode, size, modification time, change time.
    const auto sizeAndTime = [](const QString& state) { return state.split(u':').mid(2, 2); };
    return sizeAndTime(now).size() == 2 && sizeAndTime(now) == sizeAndTime(before) ? now : before;
}

bool AskToReplaceChangedFile(const QString& path) {
    return platform::MsgBox(QDir::toNativeSeparators(path) +
                                QStringLiteral(" was changed by another program since it was opened or "
                                               "last saved here.\r\n\r\nReplace it? No leaves the file as "
                                               "it is now, and the work here unsaved."),
                            platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2) ==
           platform::vbYes;
}

bool MayReplaceFile(const QString& path, const QString& state) {
    return !FileChangedSince(path, state) || AskToReplaceChangedFile(path);
}

bool MayReplaceChosenFile(const QString& chosen, const QString& ownFile, const QString& ownState,
                          const std::function<bool()>& overwrite) {
    if (SameFile(chosen, ownFile) && FileChangedSince(chosen, ownState))
        return AskToReplaceChangedFile(chosen);
    return !QFileInfo::exists(chosen) || overwrite();
}

} // namespace modMain
