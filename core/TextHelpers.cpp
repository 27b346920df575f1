/*
 * Small text and number helpers: trimming, hiding a password in an address, changing line ends,
 * replacing and counting substrings, popping items off a delimited list, and formatting file
 * times, sizes, grouped numbers and key names. The file-time pair converts between QDateTime and
 * FILETIME units through kEpochOffset and kUnitsPerMs, while MakeLong, LoWord and HiWord pack and
 * unpack two 16-bit words in 32 bits. Each function stands alone and keeps no state.
 */
#include "TextHelpers.h"

#include "platform/Codec.h"
#include "platform/VbConvert.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>

namespace modMain {

namespace {

// 100-nanosecond units between 1 January 1601 and 1 January 1970.
constexpr qint64 kEpochOffset = 116444736000000000LL;
// A millisecond holds 10000 of the 100-nanosecond units.
constexpr qint64 kUnitsPerMs = 10000;

QString twoDigits(int n) {
    // Pads with zeros to two digits: 7 gives "07".
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// Keys whose character in the code page would be invisible or the same as
// another key's name.
QString namedKey(int code) {
    switch (code) {
    case 8:
        return QStringLiteral("Backspace");
    case 9:
        return QStringLiteral("Tab");
    case 12:
        return QStringLiteral("Clear");
    case 13:
        return QStringLiteral("Enter");
    case 16:
        return QStringLiteral("Shift");
    case 17:
        return QStringLiteral("Ctrl");
    case 18:
        return QStringLiteral("Alt");
    case 19:
        return QStringLiteral("Pause");
    case 20:
        return QStringLiteral("Caps Lock");
    case 27:
        return QStringLiteral("Esc");
    case 32:
        return QStringLiteral("Space");
    case 33:
        return QStringLiteral("Page Up");
    case 34:
        return QStringLiteral("Page Down");
    case 35:
        return QStringLiteral("End");
    case 36:
        return QStringLiteral("Home");
    case 37:
        return QStringLiteral("Left");
    case 38:
        return QStringLiteral("Up");
    case 39:
        return QStringLiteral("Right");
    case 40:
        return QStringLiteral("Down");
    case 44:
        return QStringLiteral("Print Screen");
    case 45:
        return QStringLiteral("Insert");
    case 46:
        return QStringLiteral("Delete");
    case 47:
        return QStringLiteral("Help");
    case 91:
        return QStringLiteral("Left Windows");
    case 92:
        return QStringLiteral("Right Windows");
    case 93:
        return QStringLiteral("Application");
    case 106:
        return QStringLiteral("Num *");
    case 107:
        return QStringLiteral("Num +");
    case 108:
        return QStringLiteral("Separator");
    case 109:
        return QStringLiteral("Num -");
    case 110:
        return QStringLiteral("Num .");
    case 111:
        return QStringLiteral("Num /");
    case 144:
        return QStringLiteral("Num Lock");
    case 145:
        return QStringLiteral("Scroll Lock");
    case 186:
        return QStringLiteral(";");
    case 187:
        return QStringLiteral("=");
    case 188:
        return QStringLiteral(",");
    case 189:
        return QStringLiteral("-");
    case 190:
        return QStringLiteral(".");
    case 191:
        return QStringLiteral("/");
    case 192:
        return QStringLiteral("`");
    case 219:
        return QStringLiteral("[");
    case 220:
        return QStringLiteral("\\");
    case 221:
        return QStringLiteral("]");
    case 222:
        return QStringLiteral("'");
    default:
        break;
    }
    // Codes 96 to 105 give "Num 0" to "Num 9", and 112 to 135 give "F1" to "F24"; any other code
    // without a case gives an empty string.
    if (code >= 96 && code <= 105)
        return QStringLiteral("Num ") + QString::number(code - 96);
    if (code >= 112 && code <= 135)
        return QStringLiteral("F") + QString::number(code - 111);
    return QString();
}

} // namespace

QString TrimBlanks(const QString& text) {
    return platform::VbTrim(text);
}

QString WithoutPassword(const QString& address) {
    const qsizetype scheme = address.indexOf(QStringLiteral("://"));
    if (scheme < 0)
        return address;
    const qsizetype start = scheme + 3;
    qsizetype end = start;
    while (end < address.size() && address[end] != u'/' && address[end] != u'?' && address[end] != u'#')
        ++end;
    // The user part ends at the host's last "@"; its first ":" starts the password.
    const qsizetype at = address.lastIndexOf(u'@', end - 1);
    const qsizetype colon = at < start ? -1 : address.indexOf(u':', start);
    if (colon < 0 || colon > at)
        return address;
    // With no user name before it, the "@" goes too.
    return address.left(colon) + address.mid(colon == start ? at + 1 : at);
}

QString ConvertLineEnds(const QString& text, int lineFormat) {
    // Format 1 writes LF, 2 writes CR, and any other value CR LF.
    const QStringView end = lineFormat == 1   ? QStringView(u"\n")
                            : lineFormat == 2 ? QStringView(u"\r")
                                              : QStringView(u"\r\n");
    QString out;
    qsizetype copied = 0; // text before this index is in out
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        // CR LF counts as one line end and a lone CR or LF as one on its own: "a\nb" with format 0
        // becomes "a\r\nb".
        const qsizetype length = ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
        if (QStringView(text).mid(i, length) == end) {
            i += length - 1;
            continue;
        }
        // The first line end to change: the text is copied from here on.
        if (out.isNull())
            out.reserve(text.size() + text.size() / 16);
        out += QStringView(text).mid(copied, i - copied);
        out += end;
        i += length - 1;
        copied = i + 1;
    }
    // A text whose line ends are all of the form asked for is shared, not copied.
    if (out.isNull())
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

QString ReplacedAll(const QString& text, QStringView before, QStringView after) {
    if (before.isEmpty())
        return text;
    const QStringView all(text);
    qsizetype count = 0;
    // The first pass counts matches that do not overlap, so the result is sized exactly once:
    // "aaa" with "aa" counts 1.
    for (qsizetype at = all.indexOf(before); at >= 0; at = all.indexOf(before, at + before.size()))
        ++count;
    if (count == 0)
        return text;
    QString out(text.size() + count * (after.size() - before.size()), Qt::Uninitialized);
    QChar* to = out.data();
    qsizetype copied = 0;
    // Each search resumes after the last match copied, as the count above did.
    for (qsizetype at = all.indexOf(before); at >= 0; at = all.indexOf(before, copied)) {
        to = std::copy(text.constData() + copied, text.constData() + at, to);
        to = std::copy(after.begin(), after.end(), to);
        copied = at + before.size();
    }
    std::copy(text.constData() + copied, text.constData() + text.size(), to);
    return out;
}

QString PopItem(QString& sList, const QString& sDelimiter, bool KeepList, bool NoTrim) {
    // Example: "a, b" with ", " gives "a" and leaves "b"; without the delimiter the whole list is
    // the item and, unless KeepList, the list is emptied.
    const qsizetype p = sList.indexOf(sDelimiter);
    QString item;
    if (p >= 0) {
        item = sList.left(p);
        if (!KeepList)
            sList = sList.mid(p + sDelimiter.size());
    } else {
        item = sList;
        if (!KeepList)
            sList.clear();
    }
    return NoTrim ? item : platform::VbTrim(item);
}

qint32 CountOccurrences(const QString& sText, const QString& sFind) {
    if (sFind.isEmpty())
        return 0;
    qint32 count = 0;
    // Resuming one past each match counts overlapping matches: "aa" in "aaa" gives 2, unlike
    // ReplacedAll.
    for (qsizetype p = sText.indexOf(sFind); p >= 0; p = sText.indexOf(sFind, p + 1))
        ++count;
    return count;
}

bool ContainsAnyChar(const QString& sText, const QString& sChars) {
    for (const QChar c : sChars) {
        // Each character is looked for case-insensitively.
        if (sText.contains(c, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

FILETIME ToFileTime(const QDateTime& moment) {
    // Milliseconds since 1970 become 100-nanosecond units since 1601, split into the low and high
    // 32 bits.
    const quint64 units = quint64(moment.toMSecsSinceEpoch() * kUnitsPerMs + kEpochOffset);
    return {quint32(units & 0xFFFFFFFFu), quint32(units >> 32)};
}

QString FileTimeToText(const FILETIME& FileTime, bool IsLocal) {
    const quint64 units = (quint64(FileTime.dwHighDateTime) << 32) | FileTime.dwLowDateTime;
    // The system's conversion refuses times with the top bit set.
    if (units >= 0x8000000000000000ull)
        return QString();
    // Floor division, so a time before 1970 rounds to the earlier millisecond rather than toward
    // zero.
    const qint64 ms = (qint64(units) - kEpochOffset) / kUnitsPerMs -
                      ((qint64(units) - kEpochOffset) % kUnitsPerMs < 0 ? 1 : 0);
    QDateTime moment = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    // A UTC file time is shown in local time; with IsLocal the units are shown as they stand.
    if (!IsLocal)
        moment = moment.toLocalTime();
    if (!moment.isValid())
        return QString();
    const QDate date = moment.date();
    const QTime time = moment.time();
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    // Written as MM/DD/YY hh:mm with AM or PM on a 12-hour clock: hour 0 shows as 12 AM and hour
    // 13 as 01 PM.
    return twoDigits(date.month()) + u'/' + twoDigits(date.day()) + u'/' +
           twoDigits(((date.year() % 100) + 100) % 100) + u' ' + twoDigits(hour12) + u':' +
           twoDigits(time.minute()) + (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

QString SizeToKBText(qint64 Bytes) {
    // Bytes / 1000 + 0.5, rounded with halves upward: whole thousands + 1.
    const qint64 quotient = Bytes / 1000 - (Bytes % 1000 < 0 ? 1 : 0);
    const qint64 kb = quotient + 1;
    if (kb == 0)
        return QStringLiteral("KB"); // the "#,###" pattern shows nothing for 0
    return GroupedNumber(kb) + QStringLiteral("KB");
}

QString GroupedNumber(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    // Commas go every three digits from the right: 1234567 gives "1,234,567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return (value < 0 ? QStringLiteral("-") : QString()) + digits;
}

QString KeyCodeName(int KeyCode) {
    if (KeyCode < 0 || KeyCode > 255)
        return QString();
    const QString named = namedKey(KeyCode);
    // A code from 0 to 255 without a name shows as the code page's character for that byte.
    return named.isEmpty() ? QString(QChar(platform::cp1252Char(static_cast<unsigned char>(KeyCode))))
                           : named;
}

QString TrimNull(const QString& sText) {
    // Everything from the first NUL on is dropped; a text without one comes back whole.
    const qsizetype nul = sText.indexOf(QChar(0));
    return nul < 0 ? sText : sText.left(nul);
}

qint32 MakeLong(qint32 LoValue, qint32 HiValue) {
    // HiValue goes to the high 16 bits: MakeLong(3, 2) is 0x20003.
    return qint32(quint32(HiValue) << 16) | LoValue;
}

qint16 LoWord(qint32 Value) {
    // The word is read as signed: for 0x1FFFF LoWord gives -1 and HiWord gives 1.
    return qint16(quint16(quint32(Value) & 0xFFFFu));
}

qint16 HiWord(qint32 Value) {
    return qint16(quint16(quint32(Value) >> 16));
}

qint32 Max3(qint32 a, qint32 b, qint32 c) {
    return std::max({a, b, c});
}

qint32 MinPositive3(qint32 a, qint32 b, qint32 c) {
    // a is kept whatever its sign; b and c replace it only when positive and smaller: (9, 0, 3)
    // gives 3, (0, 5, 3) gives 0.
    qint32 result = a;
    if (b > 0 && b < result)
        result = b;
    if (c > 0 && c < result)
        result = c;
    return result;
}

} // namespace modMain
