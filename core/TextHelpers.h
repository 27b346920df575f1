#pragma once

#include <QDateTime>
#include <QString>

namespace modMain {

// Takes the first item off a list whose items each end with sDelimiter
// (exact comparison): the text before the first delimiter, or the whole
// list when there is none. Unless KeepList, sList loses the item and its
// delimiter; unless NoTrim, blanks at both ends of the item are removed.
QString PopItem(QString& sList, const QString& sDelimiter, bool KeepList = false, bool NoTrim = false);

// How often sFind occurs in sText, overlapping occurrences included
// ("aa" occurs 3 times in "aaaa"); 0 for an empty sFind.
qint32 CountOccurrences(const QString& sText, const QString& sFind);

// Whether any character of sChars occurs in sText, case-blind.
bool ContainsAnyChar(const QString& sText, const QString& sChars);

// A file time: 100-nanosecond units since 1 January 1601, in two halves.
struct FILETIME {
    quint32 dwLowDateTime = 0;
    quint32 dwHighDateTime = 0;
};

// The file time of a moment (UTC), as the file system reports it.
FILETIME ToFileTime(const QDateTime& moment);

// "mm/dd/yy hh:mm AM" in local time; a time already local (IsLocal) is
// shown as it stands. Empty for a time that cannot be converted.
QString FileTimeToText(const FILETIME& FileTime, bool IsLocal);

// Whole thousands of bytes plus one, grouped with ",", then "KB":
// 0 -> "1KB", 1000 -> "2KB", 1234567 -> "1,235KB".
QString SizeToKBText(qint64 Bytes);

// Digits grouped by thousands with ",": 1234567 -> "1,234,567".
QString GroupedNumber(qint64 value);

// The name of a key for hot-key texts: "Space", "Enter", "Tab", "F1" to
// "F24", "=", ",", "-", ".", the navigation, editing and numeric-pad keys by
// name, otherwise the Windows-1252 character of the code; "" above 255.
QString KeyCodeName(int KeyCode);

// The text before the first NUL character.
QString TrimNull(const QString& sText);

qint32 MakeLong(qint32 LoValue, qint32 HiValue);
qint16 LoWord(qint32 Value);
qint16 HiWord(qint32 Value);

// Blanks (spaces only, as the programs trim) removed at both ends.
QString TrimBlanks(const QString& text);

// An address ("scheme://user:password@host/...") with the password and its
// ":" left out, the rest as it was; any other text unchanged. What is kept
// or shown (recent addresses, a status) never holds a typed password.
QString WithoutPassword(const QString& address);

// The text with every line end (CR LF, a lone CR or a lone LF) written in
// one form: 1 LF, 2 CR, any other value CR LF (the numbers of "SaveFormat").
QString ConvertLineEnds(const QString& text, int lineFormat);

// The text with every occurrence of `before` (none overlapping, from the
// start on) replaced by `after`, in one pass: QString::replace moves the
// rest of the text once for every thousand occurrences when the lengths
// differ, which over a whole page grows with the square of its length. A
// text without `before` (or an empty `before`) is shared, not copied.
QString ReplacedAll(const QString& text, QStringView before, QStringView after);

qint32 Max3(qint32 a, qint32 b, qint32 c);
// a, replaced by b and then by c where those are above 0 and below it.
qint32 MinPositive3(qint32 a, qint32 b, qint32 c);

} // namespace modMain
