/*
 * Hands a STYLE value to the external editor through a file: EditStyle writes the value, then
 * starts the editor through the injected Runner with an object parented to the caller's context.
 * When the editor ends, EditedValue reads the file back, deletes it and passes the trimmed text
 * on. openEdit is one slot for the whole process, so one edit at a time runs across all instances.
 */
#include "core/StyleExchange.h"

#include "core/OwnFiles.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "platform/Codec.h"
#include "platform/RegularFile.h"
#include "platform/ReplacingWrite.h"
#include "platform/UiSeam.h"
#include "platform/VbError.h"
#include "platform/WindowedProgram.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringDecoder>

StyleExchange::StyleExchange(QString dataFolder, QString programFolder, Runner run, Missing missing)
    : m_dataFolder(std::move(dataFolder)), m_programFolder(std::move(programFolder)), m_run(std::move(run)),
      m_missing(std::move(missing)) {}

StyleExchange StyleExchange::OfRunningProgram(Missing missing, const QString& programFolder) {
    return StyleExchange(
        modMain::AddSlash(modMain::ProgramPath()),
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() + u'/' : programFolder,
        [](const QString& program, const QStringList& arguments, QObject& context,
           std::function<void()> ended) {
            return platform::StartWindowedProgram(program, arguments, context, std::move(ended));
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
    // Stateless decoding flags any invalid sequence, and a single bad byte, such as a lone 0xE9 in
    // Latin text, sends the whole file through Windows-1252 instead.
    return utf8.hasError() ? platform::fromCp1252(bytes) : text;
}

void StyleExchange::WriteExchangeFile(const QString& path, const QString& value) {
    if (!platform::WriteReplacing(path, value.toUtf8()))
        throw platform::VbError(75, QStringLiteral("Path/File access error"), path);
}

bool StyleExchange::EditStyle(const QString& StyleText, QObject& context, Edited edited) const {
    if (Editing()) {
        platform::MsgBox(QStringLiteral("The style editor is open on a STYLE value already. Close it before "
                                        "editing another."),
                         platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    const QString exchange = ExchangeFile();
    // A failed write does not stop the edit: the editor still starts, and handedOver false makes
    // the result the value handed in.
    bool handedOver = true;
    try {
        WriteExchangeFile(exchange, StyleText);
    } catch (const platform::VbError&) {
        handedOver = false;
    }
    const QString program = EditorProgram();
    // Lives while the editor is open for this context: an ending of the
    // context ends the wait with it.
    auto* edit = new QObject(&context);
    // Set before the runner starts, so Editing is true at once; deleting edit, whether through its
    // context or below, nulls the pointer again.
    openEdit() = edit;
    const auto ended = [edit, exchange, handedOver, value = StyleText, edited = std::move(edited)] {
        // Cleared by hand because deleteLater nulls the pointer only later, and edited may start
        // the next edit.
        openEdit() = nullptr;
        edit->deleteLater();
        edited(EditedValue(exchange, handedOver, value));
    };
    if (QFileInfo(program).isExecutable() && m_run(program, {QStringLiteral("/singleline")}, *edit, ended))
        return true;
    // The edit object goes, which frees the slot, and the file written for the editor is removed.
    delete edit;
    QFile::remove(exchange);
    m_missing(program);
    return false;
}

QPointer<QObject>& StyleExchange::openEdit() {
    static QPointer<QObject> edit;
    return edit;
}

// An editor that left no file (or an unreadable one) changed nothing.
QString StyleExchange::EditedValue(const QString& exchange, bool handedOver, const QString& value) {
    // Read failures are swallowed, and the file is removed whether or not it was read.
    QString edited = value;
    if (handedOver) {
        try {
            edited = ReadExchangeFile(exchange);
        } catch (const platform::VbError&) {
        }
    }
    QFile::remove(exchange);
    return edited.trimmed();
}
