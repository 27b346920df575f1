/*
 * Reads numbers from text and converts values the way the programs' own conversion functions did.
 * Val reads loosely through radixNumber and takeDecimal and never fails. CDbl, CLng, CInt and
 * IsNumeric go through strictNumber, which demands that the whole trimmed text be one number.
 * Decimal text is first rewritten as plain ASCII for strtod, so digit groups, blanks and the "D"
 * exponent are gone before it is parsed. Whole-number conversions round halves to even and throw
 * VbError 6 outside the target range.
 */
#include "VbConvert.h"

#include "platform/VbError.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace platform {

namespace {

// The blanks Val skips anywhere inside a number: space, tab, line feed and carriage return.
bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// d stays -1 for a non-digit; a digit too large for the base, such as '8' in octal, also gives -1.
int digitValue(QChar c, int base) {
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
    return d < base ? d : -1;
}

// A whole number after "&H" or "&O": its digits (with blanks skipped when
// the count of characters used is asked for, as Val does), then the 16- or
// 32-bit signed reading of their value. Nothing when no digit follows or
// the value needs more than 32 bits.
std::optional<double> radixNumber(QStringView digits, int base, qsizetype* used) {
    quint64 value = 0;
    qsizetype i = 0;
    int count = 0;
    for (; i < digits.size(); ++i) {
        if (isSkipped(digits[i]) && used)
            continue;
        const int d = digitValue(digits[i], base);
        if (d < 0)
            break;
        // Checked after every digit, so value never grows past 0xFFFFFFFF * 16 + 15 and cannot
        // wrap the 64-bit holder.
        value = value * quint64(base) + quint64(d);
        ++count;
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (used)
        *used = i;
    if (count == 0)
        return std::nullopt;
    // &HFFFF is 65535, fits 16 bits and reads as -1; &H10000 is 65536 and reads as 32-bit 65536;
    // &HFFFFFFFF reads as -1.
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
}

// Reads a decimal number from the start of the text (skipping blanks when
// skipBlanks) into plain text for strtod; returns the number of characters
// taken, 0 when no digit was found.
qsizetype takeDecimal(QStringView text, bool skipBlanks, bool allowGroups, QByteArray& out) {
    qsizetype i = 0;
    const auto skip = [&] {
        while (skipBlanks && i < text.size() && isSkipped(text[i]))
            ++i;
    };
    skip();
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        out += char(text[i++].unicode());
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (skipBlanks && isSkipped(c))
            continue;
        // Only ASCII digits are taken, since QChar::isDigit also accepts other scripts' digits
        // that strtod cannot read.
        if (c.isDigit() && c.unicode() < 128) {
            out += char(c.unicode());
            ++digits;
        } else if (c == u'.' && !point) {
            out += '.';
            point = true;
        } else if (c == u',' && allowGroups && !point && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    // A lone sign or point takes nothing, so "-" or "." is no number.
    if (digits == 0)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        QByteArray exponent = "e";
        while (skipBlanks && j < text.size() && isSkipped(text[j]))
            ++j;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent += char(text[j++].unicode());
        int expDigits = 0;
        for (; j < text.size(); ++j) {
            if (skipBlanks && isSkipped(text[j]))
                continue;
            if (!text[j].isDigit() || text[j].unicode() >= 128)
                break;
            exponent += char(text[j].unicode());
            ++expDigits;
        }
        if (expDigits > 0) {
            out += exponent;
            i = j;
        }
    }
    return i;
}

// The whole text as a number, or nothing.
std::optional<double> strictNumber(QStringView text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The size check needs at least one character after the prefix; "&H" alone falls through to
    // the decimal reading and fails there.
    if (text.size() > 2 && text[0] == u'&' &&
        (text[1] == u'H' || text[1] == u'h' || text[1] == u'O' || text[1] == u'o')) {
        const int base = (text[1] == u'H' || text[1] == u'h') ? 16 : 8;
        const QStringView digits = text.sliced(2);
        // Every character after the prefix must be a digit of the base, so a blank or sign inside
        // the digits fails here.
        for (QChar c : digits) {
            if (digitValue(c, base) < 0)
                return std::nullopt;
        }
        return radixNumber(digits, base, nullptr);
    }
    QByteArray plain;
    // The decimal reading must take every character: "12abc" takes 2 of 5 and is no number.
    if (takeDecimal(text, false, true, plain) != text.size())
        return std::nullopt;
    return std::strtod(plain.constData(), nullptr);
}

template <typename T> T checkedRound(double value) {
    // Rounding comes before the range check: 32767.4 fits a qint16, while 32767.5 rounds to 32768
    // and overflows.
    const double rounded = RoundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<T>::min()) ||
        rounded > double(std::numeric_limits<T>::max()))
        throw VbError(6, QStringLiteral("Overflow"));
    return T(rounded);
}

} // namespace

double Val(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isSkipped(text[i]))
        ++i;
    text = text.sliced(i);
    // After "&H" or "&O", no digit or a value over 32 bits gives 0 here, not an error.
    if (text.size() >= 2 && text[0] == u'&') {
        const QChar kind = text[1].toUpper();
        if (kind == u'H' || kind == u'O') {
            qsizetype used = 0;
            return radixNumber(text.sliced(2), kind == u'H' ? 16 : 8, &used).value_or(0.0);
        }
    }
    QByteArray plain;
    if (takeDecimal(text, true, false, plain) == 0)
        return 0.0;
    const double value = std::strtod(plain.constData(), nullptr);
    // A text such as "1e999" reads as infinity from strtod and gives 0 instead.
    return std::isfinite(value) ? value : 0.0;
}

double RoundHalfEven(double value) {
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

qint32 CLng(double value) {
    return checkedRound<qint32>(value);
}

// The text goes through CDbl first, so a non-number throws 13 before any range check could throw
// 6.
qint32 CLng(QStringView text) {
    return CLng(CDbl(text));
}

qint16 CInt(double value) {
    return checkedRound<qint16>(value);
}

qint16 CInt(QStringView text) {
    return CInt(CDbl(text));
}

double CDbl(QStringView text) {
    const std::optional<double> value = strictNumber(text);
    if (!value)
        throw VbError(13, QStringLiteral("Type mismatch"));
    if (!std::isfinite(*value))
        throw VbError(6, QStringLiteral("Overflow"));
    return *value;
}

bool IsNumeric(QStringView text) {
    const std::optional<double> value = strictNumber(text);
    return value && std::isfinite(*value);
}

QString VbTrim(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only spaces are trimmed; a tab or line break at either end stays.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first).toString();
}

// floor rounds toward minus infinity: VbInt(-2.5) is -3, while VbFix(-2.5) is -2.
double VbInt(double value) {
    return std::floor(value);
}

double VbFix(double value) {
    return std::trunc(value);
}

} // namespace platform
