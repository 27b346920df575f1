/*
 * Reads toolbar definitions, one '|'-separated button per line, into a Coolbar.
 * ParseToolbarButtonLine splits the line into fields, trims them, maps the type word and reads the
 * numeric lParam through leadingNumber and toLong. Resources and files both feed lines into that
 * parser. Each loader empties the bar only after its source has been read, so a failure leaves the
 * buttons untouched. Files also get a damage check through ToolbarFileKind, and their
 * placed-window lines are dropped.
 */
#include "ToolbarDefinition.h"

#include "controls/Coolbar.h"
#include "platform/FileErrors.h"
#include "platform/VbError.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace modMain {

namespace {

QString trimBlanks(QStringView text) {
    // Only spaces are trimmed, not tabs, so "\tCB_TEXT" is not read as a type word.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

// CB_IMAGE is missing from the table because typeOf returns it for any word it does not find.
const std::pair<const char*, int> kTypeWords[] = {
    {"CB_IMAGETEXT", CB_IMAGETEXT}, {"CB_TEXT", CB_TEXT},       {"CB_SELECTOR", CB_SELECTOR},
    {"CB_SEPARATOR", CB_SEPARATOR}, {"CB_CAPTION", CB_CAPTION}, {"CB_SPACE", CB_SPACE},
    {"CB_OBJECT", CB_OBJECT}};

int typeOf(const QString& word) {
    // The comparison is case-sensitive, so "cb_text" becomes an image button.
    for (const auto& [text, type] : kTypeWords)
        if (word == QLatin1String(text))
            return type;
    return CB_IMAGE;
}

bool isTypeWord(const QString& word) {
    return word == QLatin1String("CB_IMAGE") ||
           std::any_of(std::begin(kTypeWords), std::end(kTypeWords),
                       [&](const auto& entry) { return word == QLatin1String(entry.first); });
}

// A line that is neither blank nor a comment starts with a type word.
QString toolbarFileDamage(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString type = trimBlanks(lines[i].section(u'|', 0, 0));
        if (!type.isEmpty() && !type.startsWith(u'\'') && !isTypeWord(type))
            return QStringLiteral("line %1 is no toolbar button").arg(i + 1);
    }
    return QString();
}

[[noreturn]] void overflow() {
    // Raised with error 6 and its standard description.
    throw platform::VbError(6, platform::errorDescription(6));
}

// "&H" and "&O" numbers: up to four digits read as a 16-bit value, more as a
// 32-bit one.
double radixNumber(const QString& digits, int radix) {
    // Digits are read up to the first one invalid for the radix, and a value past 32 bits throws.
    // Four hex or six octal digits that fit in 16 bits read as signed 16-bit, so &HFFFF gives -1
    // while &H0000FFFF gives 65535.
    qint64 value = 0;
    int count = 0;
    for (QChar c : digits) {
        const int digit = int(QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper()));
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit;
        if (value > 0xFFFFFFFFLL)
            overflow();
        ++count;
    }
    const qint64 limit16 = radix == 16 ? 0xFFFF : 0177777;
    if (value <= limit16 && count <= (radix == 16 ? 4 : 6))
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

// The number at the start of the field: blanks anywhere are skipped, an
// exponent is allowed, "&H"/"&O" give hexadecimal and octal; nothing
// readable gives 0.
double leadingNumber(const QString& field) {
    QString text;
    // Whitespace is removed everywhere first, so "1 2" reads as 12.
    for (QChar c : field)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            text += c;
    if (text.startsWith(u'&') && text.size() > 1) {
        const QChar kind = text[1].toUpper();
        if (kind == u'H')
            return radixNumber(text.mid(2), 16);
        if (kind == u'O')
            return radixNumber(text.mid(2), 8);
        // An '&' followed by any other letter reads as 0.
        return 0;
    }
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype mantissa = i;
    // Only ASCII digits count here, so that strtod can read every digit that was kept.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i < text.size() && text[i] == u'.')
        ++i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    // A sign alone or a lone point, as in "-" or "+.", gives 0.
    if (i == mantissa || (i == mantissa + 1 && text[mantissa] == u'.'))
        return 0;
    QString number = text.left(i);
    // The letter D also marks an exponent and is rewritten as 'e' for strtod. An exponent without
    // digits is dropped, so "2E" reads as 2 and "1.5D2" reads as 150.
    if (i < text.size() && QStringLiteral("eEdD").contains(text[i])) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype digits = j;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128)
            ++j;
        if (j > digits)
            number += u'e' + text.mid(i + 1, j - i - 1);
    }
    return std::strtod(number.toLatin1().constData(), nullptr);
}

// To the nearest 32-bit whole number, halves to the even neighbour.
qint32 toLong(double value) {
    // nearbyint rounds halves to even under the default rounding mode, so 2.5 gives 2 and 3.5
    // gives 4. NaN, infinities and anything outside the 32-bit range throw error 6.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0)
        overflow();
    return qint32(rounded);
}

bool isYes(const QString& field) {
    // Only an exact upper-case "YES" counts, so "yes" or "Y" read as false.
    return trimBlanks(field) == QLatin1String("YES");
}

void addLine(Coolbar& bar, const ToolbarButtonLine& line) {
    bar.Add(line.ButtonType, line.Key, line.Caption, line.Image, line.ToolTip, line.Toggleable,
            line.IsToggled, line.ToggleGroup, line.Disabled, line.lParam);
}

} // namespace

std::optional<ToolbarButtonLine> ParseToolbarButtonLine(const QString& Line) {
    const QStringList fields = Line.split(u'|');
    // Missing trailing fields read as empty, so a line holding only a type word is still a button
    // with default values.
    auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
    const QString type = trimBlanks(field(0));
    if (type.isEmpty() || type.startsWith(u'\''))
        return std::nullopt;
    ToolbarButtonLine line;
    line.ButtonType = typeOf(type);
    line.Key = trimBlanks(field(1));
    // The caption is the one field left untrimmed, so spaces around it stay.
    line.Caption = field(2);
    line.Image = trimBlanks(field(3));
    line.ToolTip = trimBlanks(field(4));
    line.Toggleable = isYes(field(5));
    line.IsToggled = isYes(field(6));
    line.ToggleGroup = trimBlanks(field(7));
    line.Disabled = isYes(field(8));
    line.lParam = toLong(leadingNumber(trimBlanks(field(9))));
    return line;
}

void AddToolbarButtonLine(Coolbar& bar, const QString& Line) {
    if (const auto line = ParseToolbarButtonLine(Line))
        addLine(bar, *line);
}

void LoadToolbarResource(Coolbar& bar, int ResId, bool Append, platform::Program program) {
    const QString text = platform::LoadResString(ResId, program);
    // This check comes before Clear, so a missing resource leaves the toolbar as it was.
    if (text.isEmpty())
        throw platform::VbError(326, QStringLiteral("Resource with identifier '%1' not found").arg(ResId));
    if (!Append)
        bar.Clear();
    for (const QString& line : text.split(u'\n'))
        AddToolbarButtonLine(bar, trimBlanks(line));
}

modMain::DataFileKind ToolbarFileKind() {
    return {QStringLiteral("tag toolbar file"), toolbarFileDamage};
}

void LoadToolbarFile(Coolbar& bar, const QString& Path, bool Append) {
    // A folder has always been reported as access denied here; one in the
    // place of a shipped toolbar is told, and the shipped toolbar serves.
    if (QFileInfo(Path).isDir() && ShippedCopyOf(Path).isEmpty())
        throw platform::fileError(Path, EACCES);
    // The file is read before Clear, so an unreadable file throws while the toolbar is still
    // unchanged.
    const QStringList lines = ReadDataFileLines(Path, ToolbarFileKind());
    if (!Append)
        bar.Clear();
    for (const QString& line : lines) {
        const auto parsed = ParseToolbarButtonLine(line);
        // CB_OBJECT lines are dropped when they come from a file. Resource lines keep them,
        // because they go through AddToolbarButtonLine.
        if (parsed && parsed->ButtonType != CB_OBJECT)
            addLine(bar, *parsed);
    }
}

} // namespace modMain
