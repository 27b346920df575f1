#include "mainwindow/AnsiTextFile.h"

#include "platform/VbError.h"

#include <QFile>
#include <QFileInfo>

namespace mainwindow {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five undefined ones.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

QString decode(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const bool high = code >= 0x80 && code < 0xA0;
        // An undefined byte keeps the control character of its number.
        text.append(QChar(high && kHighControls[code - 0x80] ? kHighControls[code - 0x80] : char16_t(code)));
    }
    return text;
}

[[noreturn]] void failOpen(const QString& path) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        throw platform::VbError(76, QStringLiteral("Path not found"));
    if (!info.exists())
        throw platform::VbError(53, QStringLiteral("File not found"));
    throw platform::VbError(70, QStringLiteral("Permission denied"));
}

} // namespace

QStringList ReadAnsiLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failOpen(path);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::VbError(57, QStringLiteral("Device I/O error"));
    file.close();
    QStringList lines = decode(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QChar AnsiChar(int code) {
    if (code < 0 || code > 255)
        throw platform::VbError(5, QStringLiteral("Invalid procedure call or argument"));
    if (code >= 0x80 && code < 0xA0) {
        if (!kHighControls[code - 0x80])
            throw platform::VbError(5, QStringLiteral("Invalid procedure call or argument"));
        return QChar(kHighControls[code - 0x80]);
    }
    return QChar(char16_t(code));
}

bool IsBlankLine(const QString& line) {
    for (const QChar ch : line) {
        if (ch != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace mainwindow
