/*
 * Turns one STYLE value between the single line the callers exchange and the block the editor
 * shows, and names the exchange file in the program folder.
 */
#include "Dev/TQStyleEditor/SingleLineExchange.h"

#include "Dev/TQStyleEditor/CssScan.h"
#include "core/OwnFiles.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"

namespace styleeditor {

QString ExchangeFilePath() {
    return modMain::AddSlash(modMain::ProgramPath()) + modMain::StyleExchangeName();
}

QString BlockFromExchange(const QString& value) {
    QString block;
    qsizetype from = 0;
    // Each ";" that FindOutside finds ends a line with CR LF, and one blank right after it is
    // dropped: "a:1; b:2" becomes "a:1;\r\nb:2".
    for (qsizetype end = FindOutside(value, 0, u";"); end >= 0; end = FindOutside(value, from, u";")) {
        block += QStringView(value).mid(from, end - from);
        block += QStringLiteral(";\r\n");
        from = end + 1 < value.size() && value[end + 1] == u' ' ? end + 2 : end + 1;
    }
    block += QStringView(value).mid(from);
    return block;
}

QString ExchangeFromBlock(const QString& block) {
    return OnOneLine(block, false);
}

} // namespace styleeditor
