#include "core/KeptEncoding.h"

#include "core/PageEncoding.h"
#include "platform/UiSeam.h"

#include <QDir>

namespace modMain {

namespace {

bool unheld(QChar c) {
    return platform::cp1252Byte(c.unicode()) < 0;
}

// The character at `at`, both halves of a pair.
QString characterAt(const QString& text, qsizetype at) {
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return text.mid(at, pair ? 2 : 1);
}

bool userAllowsUtf8(const QString& question) {
    return platform::MsgBox(question + QStringLiteral("\r\n\r\nSave it as UTF-8? (No leaves it unsaved.)"),
                            platform::vbYesNo | platform::vbQuestion) == platform::vbYes;
}

QString fileQuestion(const QString& fileName) {
    return QDir::toNativeSeparators(fileName) +
           QStringLiteral(" was read as Windows-1252, which cannot hold every character it now contains.");
}

// A page whose character cannot go in as a reference where it stands.
QString pageQuestion(const QString& fileName, const QString& text, qsizetype at) {
    QString question = QDir::toNativeSeparators(fileName) +
                       QStringLiteral(" was read as Windows-1252, which has no %1. Where it stands (in a "
                                      "script, a style sheet or a comment) a character reference would "
                                      "not be read as the character.")
                           .arg(characterAt(text, at));
    if (DeclaredCharsetOf(platform::toCp1252(text)) == DeclaredCharset::Windows1252)
        question += QStringLiteral(" The page declares its charset as Windows-1252: as UTF-8 it must say "
                                   "so, or browsers will read it wrong.");
    return question;
}

// The bytes of the text in the encoding it was read in: as they are, or a
// Windows-1252 page's characters the code page cannot hold as references
// where the page reads them as characters. Nothing when the encoding has to
// change; `unreferenced` is then the first character of a page that cannot
// go in as a reference.
std::optional<QByteArray> encodedAsRead(const QString& text, platform::TextEncoding encoding, bool html,
                                        qsizetype& unreferenced) {
    if (encoding != platform::TextEncoding::Cp1252)
        return platform::encodeText(text, encoding);
    bool lossless = false;
    QByteArray bytes = platform::toCp1252(text, &lossless);
    if (lossless)
        return bytes;
    unreferenced = html ? FirstUnreferencedAt(text, unheld) : -1;
    if (html && unreferenced < 0)
        return platform::toCp1252WithReferences(text);
    return std::nullopt;
}

QByteArray asUtf8(const QString& text, platform::TextEncoding& encoding) {
    encoding = platform::TextEncoding::Utf8;
    return platform::encodeText(text, encoding);
}

} // namespace

std::optional<QByteArray> EncodeKept(const QString& text, platform::TextEncoding& encoding, bool html,
                                     const QString& fileName) {
    qsizetype unreferenced = -1;
    if (std::optional<QByteArray> kept = encodedAsRead(text, encoding, html, unreferenced))
        return kept;
    if (!userAllowsUtf8(html ? pageQuestion(fileName, text, unreferenced) : fileQuestion(fileName)))
        return std::nullopt;
    return asUtf8(text, encoding);
}

QByteArray EncodeKeptWithoutAsking(const QString& text, platform::TextEncoding& encoding, bool html) {
    qsizetype unreferenced = -1;
    if (std::optional<QByteArray> kept = encodedAsRead(text, encoding, html, unreferenced))
        return *kept;
    return asUtf8(text, encoding);
}

} // namespace modMain
