#include "Dev/TQStyleEditor/SingleLineExchange.h"

#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/VbError.h"

#include <QStringDecoder>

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

QString ReadExchangeFile(const QString& path) {
    const QByteArray bytes = platform::ReadRegularFile(path);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? platform::fromCp1252(bytes) : text;
}

void WriteExchangeFile(const QString& path, const QString& value) {
    if (!platform::WriteReplacing(path, value.toUtf8()))
        throw platform::VbError(75, QStringLiteral("Path/File access error"));
}

} // namespace styleeditor
