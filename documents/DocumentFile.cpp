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
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/VbConvert.h"

#include <QDir>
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

std::optional<platform::DecodedText> ReadDocumentFileLive(const QString& path, const QString& label) {
    return modMain::LiveRun::AsideUnlessStopped(label, [path, decode = modMain::DocumentDecoder(path)] {
        return decode(platform::ReadRegularFile(path));
    });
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

bool SaveDocumentTo(clsDocument& document, const QString& text, const QString& path) {
    platform::TextEncoding encoding = document.Encoding;
    const std::optional<QByteArray> bytes =
        modMain::EncodeKept(ConvertLineEnds(text, SaveFormat()), encoding, path);
    if (!bytes)
        return false;
    // The user's own file: saved where its link leads, as the file it is.
    modMain::SaveWholeBytes(path, *bytes);
    document.Encoding = encoding;
    document.Modified = false;
    // The file as this save left it: a later change is another program's.
    document.FileState = modMain::FileStateOf(path);
    // Saved, kept work is the file's text like any other.
    modMain::KeptCopy::Remove(document.KeptCopy);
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
