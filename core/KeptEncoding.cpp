#include "core/KeptEncoding.h"

#include "platform/UiSeam.h"

#include <QDir>

namespace modMain {

namespace {

bool userAllowsUtf8(const QString& fileName) {
    return platform::MsgBox(QDir::toNativeSeparators(fileName) +
                                QStringLiteral(" was read as Windows-1252, which cannot hold every character "
                                               "it now contains.\r\n\r\nSave it as UTF-8? (No leaves it "
                                               "unsaved.)"),
                            platform::vbYesNo | platform::vbQuestion) == platform::vbYes;
}

} // namespace

std::optional<QByteArray> EncodeKept(const QString& text, platform::TextEncoding& encoding, bool html,
                                     const QString& fileName) {
    if (encoding != platform::TextEncoding::Cp1252)
        return platform::encodeText(text, encoding);
    bool lossless = false;
    QByteArray bytes = platform::toCp1252(text, &lossless);
    if (lossless)
        return bytes;
    if (html)
        return platform::toCp1252WithReferences(text);
    if (!userAllowsUtf8(fileName))
        return std::nullopt;
    encoding = platform::TextEncoding::Utf8;
    return platform::encodeText(text, encoding);
}

} // namespace modMain
