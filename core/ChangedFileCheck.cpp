#include "core/ChangedFileCheck.h"

#include "platform/UiSeam.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace modMain {

namespace {

// The state of a name where no file stands.
const QString kNoFile = QStringLiteral("none");

} // namespace

QString FileStateOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return kNoFile;
    // The change time moves with every write, even one that sets the
    // modification time back; a file written anew and renamed over the name
    // is another file.
    return QStringLiteral("%1:%2:%3:%4.%5:%6.%7")
        .arg(st.st_dev)
        .arg(st.st_ino)
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

bool FileChangedSince(const QString& path, const QString& state) {
    if (path.isEmpty() || state.isEmpty())
        return false;
    const QString now = FileStateOf(path);
    return now != kNoFile && now != state;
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

} // namespace modMain
