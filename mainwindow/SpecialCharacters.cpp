/*
 * Reads the special-character file line by line, splits each line at "|" into code, insert text
 * and description, and feeds each record to the sink. The same leading-digit test both parses the
 * code and decides whether the file counts as damaged.
 */
#include "mainwindow/SpecialCharacters.h"

#include "core/TagText.h"
#include "mainwindow/AnsiTextFile.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <optional>

namespace mainwindow {

namespace {

// The whole number of up to 15 digits that the text starts with after leading blanks, when nothing of a
// number follows its digits (the form of nearly every line); else nothing.
std::optional<qint64> leadingDigits(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype first = i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    // Rejected when there are no digits, more than 15 of them (so the value stays within qint64),
    // or a "." right after them. "-5" and "65.5" both fall through to the pattern in
    // leadingNumber.
    if (i == first || i - first > 15 || (i < text.size() && text[i] == u'.'))
        return std::nullopt;
    return value;
}

// The number that the text starts with, after leading blanks (0 when none).
double leadingNumber(const QString& text, QString* written) {
    if (const std::optional<qint64> digits = leadingDigits(text)) {
        *written = QString::number(*digits);
        return double(*digits);
    }
    // Accepts a sign and a decimal fraction, so "65.5x" gives 65.5, written back with up to 15
    // significant digits. Text with no number gives 0 and "0".
    static const QRegularExpression number(QStringLiteral("^[ \\t]*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto match = number.match(text);
    if (!match.hasMatch()) {
        *written = QStringLiteral("0");
        return 0;
    }
    const double result = match.captured(1).toDouble();
    *written = QString::number(result, 'g', 15);
    return result;
}

QString field(const QStringList& fields, int index) {
    // A missing field is empty, so the line "65" gets "&#65;" to insert and no description.
    return index < fields.size() ? modMain::TrimBlanks(fields[index]) : QString();
}

} // namespace

clsSpecialCharacter ParseSpecialCharacter(const QString& line) {
    const QStringList fields = line.split(QLatin1Char('|'));
    clsSpecialCharacter record;
    const double code = leadingNumber(field(fields, 0), &record.ASCIICode);
    record.CharacterCode = field(fields, 1);
    if (record.CharacterCode.isEmpty())
        record.CharacterCode = QStringLiteral("&#") + record.ASCIICode + QLatin1Char(';');
    // Any code beyond 65535, either way, fails the line with run-time error 6 before AnsiChar is
    // reached.
    if (std::fabs(code) > 65535)
        throw platform::VbError(6, QStringLiteral("Overflow"));
    record.Caption = AnsiChar(int(std::nearbyint(code)));
    record.Description = field(fields, 2);
    return record;
}

modMain::DataFileKind SpecialCharactersFileKind() {
    return {QStringLiteral("special character file"), [](const QStringList& lines) {
                for (qsizetype i = 0; i < lines.size(); ++i) {
                    if (IsBlankLine(lines[i]))
                        continue;
                    // Only the first field's leading whole number counts here; lines are numbered
                    // from 1 in the message.
                    if (!leadingDigits(lines[i].section(u'|', 0, 0)))
                        return QStringLiteral("line %1 starts with no character code").arg(i + 1);
                }
                return QString();
            }};
}

void LoadSpecialCharacters(const QString& path, const StepReporter& report, const SpecialCharacterSink& add) {
    QStringList lines;
    // A file that cannot be read ends the load when RunStep answers false.
    if (!RunStep(report, [&] { lines = modMain::ReadDataFileLines(path, SpecialCharactersFileKind()); }))
        return;
    for (const QString& line : lines) {
        if (IsBlankLine(line))
            continue;
        // A failing line ends the load only when RunStep answers false; the following lines are
        // then left unread.
        if (!RunStep(report, [&] { add(ParseSpecialCharacter(line)); }))
            return;
    }
}

} // namespace mainwindow
