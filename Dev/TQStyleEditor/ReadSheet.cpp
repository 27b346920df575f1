#include "Dev/TQStyleEditor/ReadSheet.h"

namespace styleeditor {

ReadSheet ReadAndWriteSheet(const platform::DecodedText& text, SheetForm form) {
    ReadSheet read;
    read.encoding = text.encoding;
    read.crLfLines = text.text.contains(QStringLiteral("\r\n"));
    read.report = ParseStyleSheet(text.text, read.model);
    QString written;
    read.written.emplace(read.model, form, written);
    read.shown = SheetText(std::move(written));
    return read;
}

} // namespace styleeditor
