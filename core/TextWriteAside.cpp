#include "core/TextWriteAside.h"

#include "core/ChangedFileCheck.h"
#include "core/KeptEncoding.h"
#include "core/LiveRun.h"

#include <QFileInfo>

namespace modMain {

std::optional<WrittenText> WriteTextAside(const QString& path, const std::function<QString()>& lines,
                                          platform::TextEncoding encoding, const TextEscapes* escapes,
                                          WriteBytes write) {
    const QString label = QStringLiteral("Saving %1...").arg(QFileInfo(path).fileName());
    // The bytes go in the file and the file's state is read back, both on
    // the thread: a large file's digest takes as long as its writing.
    const auto put = [&path, write](const QByteArray& bytes) {
        write(path, bytes);
        return FileStateOf(path);
    };
    struct Encoded {
        QString lines;
        std::optional<WrittenText> written;
    };
    Encoded done = LiveRun::Aside(label, [&lines, encoding, escapes, &put] {
        Encoded encoded{lines(), std::nullopt};
        platform::TextEncoding as = encoding;
        if (const std::optional<QByteArray> bytes = EncodeAsRead(encoded.lines, as, escapes))
            encoded.written = WrittenText{as, put(*bytes)};
        return encoded;
    });
    if (done.written)
        return done.written;
    const std::optional<QByteArray> bytes = EncodeKept(done.lines, encoding, escapes, path);
    if (!bytes)
        return std::nullopt;
    return WrittenText{encoding, LiveRun::Aside(label, [&put, &bytes] { return put(*bytes); })};
}

} // namespace modMain
