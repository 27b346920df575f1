/*
 * Gives the names of the scratch files the programs write for themselves, and tests a file's name
 * against them.
 */
#include "core/OwnFiles.h"

#include "platform/ReplacingWrite.h"
#include "projects/shared/DownloadCopy.h"

#include <QFile>

namespace modMain {

namespace {

constexpr char kPreviewStem[] = "~tqtemp.";
constexpr char kStyleExchange[] = "~tqstyle.tmp";

} // namespace

QString PreviewFileStem() {
    return QString::fromLatin1(kPreviewStem);
}

QString StyleExchangeName() {
    return QString::fromLatin1(kStyleExchange);
}

bool IsOwnFileName(QByteArrayView name) {
    // Preview files match by prefix, since the page's extension follows the stem; the exchange
    // file matches only as a whole name.
    return name.startsWith(kPreviewStem) || name == kStyleExchange || platform::IsWriteCopyName(name) ||
           DownloadCopy::IsAsideName(name);
}

bool IsOwnFileName(const QString& name) {
    // Encoded as the file system stores names, so the byte test compares the name as it is held on
    // disk.
    const QByteArray bytes = QFile::encodeName(name);
    return IsOwnFileName(QByteArrayView(bytes));
}

} // namespace modMain
