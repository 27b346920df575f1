#include "documents/DocumentFile.h"

#include "core/ErrorReporter.h"
#include "core/FileHelpers.h"
#include "core/Paths.h"
#include "core/ProgramPath.h"
#include "core/Settings.h"
#include "platform/Resources.h"
#include "platform/VbConvert.h"

namespace DocumentFile {

namespace {

QByteArray encode(const QString& text, platform::TextEncoding& encoding) {
    if (encoding == platform::TextEncoding::Cp1252) {
        bool lossless = false;
        QByteArray bytes = platform::toCp1252(text, &lossless);
        if (lossless)
            return bytes;
        encoding = platform::TextEncoding::Utf8;
    }
    return platform::encodeText(text, encoding);
}

} // namespace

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
    return platform::decodeText(platform::toCp1252(modMain::ReadWholeFile(path)));
}

platform::TextEncoding WriteDocumentFile(const QString& path, const QString& text,
                                         platform::TextEncoding encoding, int saveFormat) {
    modMain::WriteWholeBytes(path, encode(ConvertLineEnds(text, saveFormat), encoding));
    return encoding;
}

QByteArray BytesToSave(const QString& text, platform::TextEncoding& encoding) {
    return encode(ConvertLineEnds(text, SaveFormat()), encoding);
}

void SaveDocumentTo(clsDocument& document, const QString& text, const QString& path) {
    platform::TextEncoding encoding = document.Encoding;
    // The user's own file: saved where its link leads, as the file it is.
    modMain::SaveWholeBytes(path, BytesToSave(text, encoding));
    document.Encoding = encoding;
    document.Modified = false;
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
    return WriteReported([&] { SaveDocumentTo(document, text, path); });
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
