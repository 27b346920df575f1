/*
 * A sheet is opened in one pass here: the decoded text's encoding and use of CR LF are noted, the
 * text is parsed into the model, and the model is written back as shown text with its items'
 * positions.
 */
#include "Dev/TQStyleEditor/ReadSheet.h"

namespace styleeditor {

ReadSheet ReadAndWriteSheet(const platform::DecodedText& text, SheetForm form) {
    ReadSheet read;
    read.encoding = text.encoding;
    read.crLfLines = text.text.contains(QStringLiteral("\r\n"));
    read.report = ParseStyleSheet(text.text, read.model);
    WriteSheet(read.model, form, read.shown, read.written);
    return read;
}

void WriteSheet(const StyleSheetModel& model, SheetForm form, SheetText& shown,
                std::optional<WrittenSheet>& written) {
    QString text;
    // WrittenSheet's constructor fills text, so the move into shown must come after it.
    written.emplace(model, form, text);
    shown = SheetText(std::move(text));
}

} // namespace styleeditor
