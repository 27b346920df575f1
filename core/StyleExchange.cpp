#include "core/StyleExchange.h"

#include "core/FileHelpers.h"
#include "core/OwnFiles.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/WorkInFlight.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

StyleExchange::StyleExchange(QString dataFolder, QString programFolder, Runner run, Missing missing)
    : m_dataFolder(std::move(dataFolder)), m_programFolder(std::move(programFolder)), m_run(std::move(run)),
      m_missing(std::move(missing)) {}

StyleExchange StyleExchange::OfRunningProgram(Missing missing, const QString& programFolder) {
    return StyleExchange(
        modMain::AddSlash(modMain::ProgramPath()),
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() + u'/' : programFolder,
        [](const QString& program, const QStringList& arguments) {
            return modMain::RunAndWait(program, arguments);
        },
        std::move(missing));
}

QString StyleExchange::ExchangeFile() const {
    return m_dataFolder + modMain::StyleExchangeName();
}

QString StyleExchange::EditorProgram() const {
    return m_programFolder + QStringLiteral("tqstyleeditor");
}

QString StyleExchange::ReadExchangeFile(const QString& path) {
    const QByteArray bytes = platform::ReadRegularFile(path);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? platform::fromCp1252(bytes) : text;
}

void StyleExchange::WriteExchangeFile(const QString& path, const QString& value) {
    if (!platform::WriteReplacing(path, value.toUtf8()))
        throw platform::VbError(75, QStringLiteral("Path/File access error"), path);
}

QString StyleExchange::EditStyle(const QString& StyleText) const {
    QString value = StyleText;
    const QString exchange = ExchangeFile();
    bool handedOver = true;
    try {
        WriteExchangeFile(exchange, value);
    } catch (const platform::VbError&) {
        handedOver = false;
    }
    WorkInFlight::LetMessagesRun();
    const QString program = EditorProgram();
    if (!QFileInfo(program).isExecutable() || !m_run(program, {QStringLiteral("/singleline")})) {
        m_missing(program);
    } else if (handedOver) {
        // An editor that left no file (or an unreadable one) changed nothing.
        try {
            value = ReadExchangeFile(exchange);
        } catch (const platform::VbError&) {
        }
    }
    QFile::remove(exchange);
    return value.trimmed();
}
