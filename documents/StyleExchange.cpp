/*
 * Hands a style value to an outside editor program through a file. EditStyle writes the value as
 * UTF-8, runs the program through the caller's runner, reads back what the file then holds and
 * deletes the file. How the program is started and how its absence is told are left to the
 * caller's two functions.
 */
#include "documents/StyleExchange.h"

#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/VbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// UTF-8, so that a value with characters beyond Windows-1252 (a font family
// name, say) comes back as it went.
bool writeValue(const QString& path, const QString& value) {
    return platform::WriteReplacing(path, value.toUtf8());
}

bool readValue(const QString& path, QString& value) {
    try {
        // ReadRegularFile reports failure by throwing VbError; value is then left as it was.
        value = QString::fromUtf8(platform::ReadRegularFile(path));
    } catch (const platform::VbError&) {
        return false;
    }
    return true;
}

} // namespace

StyleExchange::StyleExchange(QString dataFolder, QString programFolder, Runner run, Missing missing)
    : m_dataFolder(std::move(dataFolder)), m_programFolder(std::move(programFolder)), m_run(std::move(run)),
      m_missing(std::move(missing)) {}

QString StyleExchange::ExchangeFile() const {
    return m_dataFolder + QStringLiteral("~tqstyle.tmp");
}

QString StyleExchange::EditorProgram() const {
    return m_programFolder + QStringLiteral("tqstyleeditor");
}

QString StyleExchange::EditStyle(const QString& StyleText) const {
    QString value = StyleText;
    const QString exchange = ExchangeFile();
    const bool handedOver = writeValue(exchange, value);
    QCoreApplication::processEvents();
    const QString program = EditorProgram();
    // If the program is not executable or will not start, the caller is told and value keeps the
    // text handed in; a read back is tried only after a successful write.
    if (!QFileInfo(program).isExecutable() || !m_run(program, {QStringLiteral("/singleline")}))
        m_missing(program);
    else if (handedOver)
        readValue(exchange, value);
    // Reached on every path, so the file is removed whether the edit worked or not.
    QFile::remove(exchange);
    return value.trimmed();
}
