#include "core/KeptEncoding.h"

#include "core/PageEncoding.h"
#include "core/PageReferences.h"
#include "core/SheetEscapes.h"
#include "platform/UiSeam.h"
#include "platform/WebCharset.h"

#include <QDir>

namespace modMain {

namespace {

// Why the text cannot be written in the encoding it was read in.
struct Refusal {
    QString charset;        // the charset that lacks a character
    qsizetype at = -1;      // the character that no escape can stand for, if one
    bool labelGone = false; // a page read in its declared charset now declares none it can be written in
    QString label;          // what the page declares now
};

bool userAllowsUtf8(const QString& question) {
    return platform::MsgBox(question + QStringLiteral("\r\n\r\nSave it as UTF-8? (No leaves it unsaved.)"),
                            platform::vbYesNo | platform::vbQuestion) == platform::vbYes;
}

// The character at `at`, both halves of a pair.
QString characterAt(const QString& text, qsizetype at) {
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return text.mid(at, pair ? 2 : 1);
}

QString question(const QString& fileName, const QString& text, const TextEscapes* escapes,
                 const Refusal& refusal) {
    const QString file = QDir::toNativeSeparators(fileName);
    QString question;
    if (refusal.labelGone) {
        question =
            QStringLiteral("%1 was read in the charset its page declared, and the page now declares %2.")
                .arg(file, refusal.label.isEmpty()
                               ? QStringLiteral("none")
                               : QStringLiteral("\"%1\", which cannot be written here").arg(refusal.label));
    } else if (!escapes || refusal.at < 0) {
        question = QStringLiteral("%1 was read as %2, which cannot hold every character it now contains.")
                       .arg(file, refusal.charset);
    } else {
        question = QStringLiteral("%1 was read as %2, which has no %3. Where it stands (%4) %5 would not be "
                                  "read as the character.")
                       .arg(file, refusal.charset, characterAt(text, refusal.at), escapes->WhereUnread(),
                            escapes->EscapeName());
    }
    if (escapes) {
        const QString label = escapes->DeclaredLabel(text);
        if (platform::WebCharset::utf8Under(label) == platform::TextEncoding::Utf8Bom)
            question += QStringLiteral(" It declares its charset as %1: as UTF-8 it starts with a byte order "
                                       "mark, which browsers follow before that declaration.")
                            .arg(label);
    }
    return question;
}

// The text in a charset that may lack some of its characters: as it is, or
// with those characters escaped where the text's kind reads escapes.
std::optional<QByteArray> inNarrow(const QString& text, const platform::WebCharset& charset,
                                   const TextEscapes* escapes, const platform::TextEncoding& read,
                                   Refusal& refusal) {
    if (std::optional<QByteArray> bytes = charset.encode(text, read))
        return bytes;
    refusal.charset = charset.name();
    if (!escapes)
        return std::nullopt;
    const TextEscapes::Unheld unheld = [&](char32_t c) { return !charset.holds(c); };
    refusal.at = escapes->FirstUnescapedAt(text, unheld);
    if (refusal.at >= 0)
        return std::nullopt;
    return charset.encode(escapes->Escaped(text, unheld), read);
}

bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A text read in its declared charset, written in the one it declares now.
std::optional<QByteArray> inDeclared(const QString& text, platform::TextEncoding& encoding,
                                     const TextEscapes* escapes, Refusal& refusal) {
    const QString label = escapes ? escapes->DeclaredLabel(text) : QString();
    if (const std::optional<platform::WebCharset> charset = platform::WebCharset::named(label)) {
        const platform::TextEncoding read = encoding;
        encoding = charset->written(read);
        return inNarrow(text, *charset, escapes, read, refusal);
    }
    // No charset to write it in: ASCII is the same in all of them.
    if (isAscii(text)) {
        encoding = platform::TextEncoding::Utf8;
        return platform::encodeText(text, encoding);
    }
    refusal.labelGone = true;
    refusal.label = label;
    return std::nullopt;
}

// The bytes of the text in the encoding it was read in, with characters its
// charset lacks escaped where they can be; nothing when the encoding has to
// change, and `refusal` says why.
std::optional<QByteArray> encodedAsRead(const QString& text, platform::TextEncoding& encoding,
                                        const TextEscapes* escapes, Refusal& refusal) {
    switch (encoding) {
    case platform::TextEncoding::Cp1252:
        return inNarrow(text, platform::WebCharset::windows1252(), escapes, encoding, refusal);
    case platform::TextEncoding::Declared:
        return inDeclared(text, encoding, escapes, refusal);
    default:
        return platform::encodeText(text, encoding);
    }
}

QByteArray asUtf8(const QString& text, platform::TextEncoding& encoding, const TextEscapes* escapes) {
    encoding = platform::WebCharset::utf8Under(escapes ? escapes->DeclaredLabel(text) : QString());
    return platform::encodeText(text, encoding);
}

} // namespace

const TextEscapes* DocumentEscapes(const QString& path) {
    if (IsPageDocument(path))
        return &PageReferences::Instance();
    return IsSheetDocument(path) ? &styleeditor::SheetEscapes::Instance() : nullptr;
}

std::optional<QByteArray> EncodeKept(const QString& text, platform::TextEncoding& encoding,
                                     const TextEscapes* escapes, const QString& fileName) {
    Refusal refusal;
    platform::TextEncoding written = encoding;
    if (std::optional<QByteArray> kept = encodedAsRead(text, written, escapes, refusal)) {
        encoding = written;
        return kept;
    }
    if (!userAllowsUtf8(question(fileName, text, escapes, refusal)))
        return std::nullopt;
    return asUtf8(text, encoding, escapes);
}

std::optional<QByteArray> EncodeAsRead(const QString& text, platform::TextEncoding& encoding,
                                       const TextEscapes* escapes) {
    Refusal refusal;
    platform::TextEncoding written = encoding;
    std::optional<QByteArray> kept = encodedAsRead(text, written, escapes, refusal);
    if (kept)
        encoding = written;
    return kept;
}

std::optional<QByteArray> EncodeKept(const QString& text, platform::TextEncoding& encoding,
                                     const QString& fileName) {
    return EncodeKept(text, encoding, DocumentEscapes(fileName), fileName);
}

QByteArray EncodeCopy(const QString& text, platform::TextEncoding& encoding, const TextEscapes* escapes) {
    if (std::optional<QByteArray> kept = EncodeAsRead(text, encoding, escapes))
        return std::move(*kept);
    return asUtf8(text, encoding, escapes);
}

} // namespace modMain
