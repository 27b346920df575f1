#include "documents/DocumentFile.h"

#include "core/ChangedFileCheck.h"
#include "core/ErrorReporter.h"
#include "core/FileHelpers.h"
#include "core/KeptEncoding.h"
#include "core/LiveRun.h"
#include "core/PageEncoding.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "core/TextWriteAside.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/VbConvert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace DocumentFile {

int SaveFormat() {
    // Without a setting (a new install), files keep the Linux line end.
    const double value = platform::Val(modMain::GetRegEntry(2000, QStringLiteral("SaveFormat"), 1));
    if (value == 1.0)
        return 1;
    if (value == 2.0)
        return 2;
    return 0;
}

platform::DecodedText ReadDocumentFile(const QString& path) {
    return modMain::DecodeDocument(path, platform::ReadRegularFile(path));
}

namespace {

// The file read and decoded on a thread of its own, with its state noted
// there first when asked for: a change made while the file is read is then
// taken for another program's at the save, never missed.
std::optional<ReadWithState> readLive(const QString& path, const QString& label, bool noteState) {
    return modMain::LiveRun::AsideUnlessStopped(
        label, [path, noteState, decode = modMain::DocumentDecoder(path)] {
            QString state = noteState ? modMain::FileStateOf(path) : QString();
            return ReadWithState{decode(platform::ReadRegularFile(path)), std::move(state)};
        });
}

} // namespace

std::optional<platform::DecodedText> ReadDocumentFileLive(const QString& path, const QString& label) {
    std::optional<ReadWithState> read = readLive(path, label, false);
    if (!read)
        return std::nullopt;
    return std::move(read->content);
}

std::optional<ReadWithState> ReadDocumentFileWithStateLive(const QString& path, const QString& label) {
    return readLive(path, label, true);
}

std::optional<platform::TextEncoding> WriteDocumentFile(const QString& path, const QString& text,
                                                        platform::TextEncoding encoding, int saveFormat) {
    const std::optional<QByteArray> bytes =
        modMain::EncodeKept(ConvertLineEnds(text, saveFormat), encoding, path);
    if (!bytes)
        return std::nullopt;
    modMain::WriteWholeBytes(path, *bytes);
    return encoding;
}

std::optional<Written> WriteDocumentAside(const QString& path, const QString& text,
                                          platform::TextEncoding encoding, int saveFormat, WriteBytes write) {
    return modMain::WriteTextAside(
        path, [&text, saveFormat] { return ConvertLineEnds(text, saveFormat); }, encoding,
        modMain::DocumentEscapes(path), write);
}

bool SaveDocumentTo(clsDocument& document, const QString& text, const QString& path) {
    // The user's own file: saved where its link leads, as the file it is.
    const std::optional<Written> written =
        WriteDocumentAside(path, text, document.Encoding, SaveFormat(), &modMain::SaveWholeBytes);
    if (!written)
        return false;
    document.Encoding = written->encoding;
    document.Modified = false;
    // The file as this save left it: a later change is another program's.
    document.FileState = written->fileState;
    // Saved, kept work is the file's text like any other.
    modMain::KeptCopy::Remove(document.KeptCopy);
    // An ending heard while the file was written kept the work in a copy of
    // its own: the file now holds it, and the next start would offer it again.
    if (!document.KeptIn.isEmpty()) {
        QFile::remove(document.KeptIn);
        document.KeptIn.clear();
    }
    return true;
}

bool GoneFromItsName(const clsDocument& document) {
    return !modMain::PathOnly(document.fileName).isEmpty() && !QFileInfo::exists(document.fileName);
}

QString GoneMessage(const clsDocument& document) {
    return QStringLiteral("The file %1 is no longer there: it was renamed, moved or deleted.\r\n\r\n"
                          "Choose where to save the document.")
        .arg(QDir::toNativeSeparators(document.fileName));
}

bool WriteReported(const std::function<void()>& write) {
    // Keys typed while the write works aside, asks or reports wait until it
    // returns: a key typed into a page being saved is never counted as saved.
    const modMain::LiveRun writing(QStringLiteral("Saving..."), {}, false);
    for (;;) {
        try {
            write();
            return true;
        } catch (const platform::VbError& error) {
            modMain::Err().Set(error);
            const short answer = modMain::ReportError();
            modMain::Err().Clear();
            if (answer != modMain::ErrRetry)
                return false;
        }
    }
}

bool SaveDocumentReported(clsDocument& document, const QString& text, const QString& path) {
    bool saved = false;
    return WriteReported([&] { saved = SaveDocumentTo(document, text, path); }) && saved;
}

void Rename(clsDocument& document, const QString& path) {
    document.fileName = path;
    document.DocType = modMain::GetDocumentType(path);
}

bool IsValidTemplateName(const QString& name) {
    static const QString refused = QStringLiteral("[]/\\|,.<>!~#$%^&*=+';:?@`\"");
    for (const QChar ch : name) {
        if (refused.contains(ch))
            return false;
    }
    return true;
}

QString TemplatePath(const QString& name) {
    return modMain::AddSlash(modMain::ProgramPath()) + platform::LoadResString(1005) + name +
           QStringLiteral(".html");
}

} // namespace DocumentFile
