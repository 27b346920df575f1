#include "Dev/TQStyleEditor/SingleLineExchange.h"

#include "core/Paths.h"
#include "core/ProgramPath.h"

namespace styleeditor {

QString ExchangeFilePath() {
    return modMain::AddSlash(modMain::ProgramPath()) + QStringLiteral("~tqstyle.tmp");
}

QString BlockFromExchange(const QString& value) {
    QString block = value;
    block.replace(QStringLiteral("; "), QStringLiteral(";"));
    block.replace(u';', QStringLiteral(";\r\n"));
    return block;
}

QString ExchangeFromBlock(const QString& block) {
    return QString(block).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

} // namespace styleeditor
