/*
 * Turns the editor's page into preview bytes in up to three stages. It reads the whole text live,
 * then makes a published copy with the tags expanded and an encoder that uses the file's escapes.
 * Only when that copy has no bytes is its text encoded by EncodeKept, in the copy's charset.
 */
#include "mainwindow/PreviewBytes.h"

#include "core/KeptEncoding.h"
#include "core/LiveRun.h"
#include "documents/DocumentFile.h"
#include "mainwindow/SourceEditorPort.h"
#include "projects/PublishingTags.h"
#include "projects/shared/PublishedCopy.h"

namespace modMain {

std::optional<QByteArray> PreviewBytes(const SourceEditorPort& editor, const QString& folder,
                                       platform::TextEncoding encoding, const QString& file, LiveRun& live) {
    const std::optional<QString> page = editor.TextLive(
        0, editor.TextLen(), [&live](qint64 done, qint64 total) { return live.Live(done, total); });
    if (!page)
        return std::nullopt;
    // The escapes are looked up once, before the copy is made, and the encoder lambda captures
    // them by value.
    const TextEscapes* escapes = DocumentEscapes(file);
    const std::optional<PublishedCopy> copy = MakePublishedCopy(
        *page, encoding, DocumentFile::SaveFormat(),
        [folder](const QString& text, const BetweenSteps& step) {
            return ExpandTQTagsInPieces(text, folder, step);
        },
        [escapes](const QString& text, platform::TextEncoding& written) {
            return EncodeAsRead(text, written, escapes);
        },
        [&live] { return live.Live(0, 0); });
    if (!copy)
        return std::nullopt;
    if (copy->bytes)
        return copy->bytes;
    // A character the charset cannot hold where no reference stands in for
    // it: the user is asked, as for any writing of the page.
    platform::TextEncoding written = copy->encoding;
    return EncodeKept(copy->text, written, file);
}

} // namespace modMain
