#include "projects/shared/FtpListParser.h"

#include "platform/Codec.h"

#include <QTime>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The blank-separated fields of a line, as views into it, so that a name
// can be taken as the rest of the line from its first character on.
QList<QByteArrayView> fieldsOf(QByteArrayView line) {
    QList<QByteArrayView> fields;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start)
            fields.append(line.sliced(start, i - start));
    }
    return fields;
}

bool allDigits(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// 1 to 12 for an English month abbreviation, 0 otherwise.
int monthNumber(QByteArrayView text) {
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (text.size() != 3)
        return 0;
    const QByteArray lower = text.toByteArray().toLower();
    for (int m = 0; m < 12; ++m)
        if (lower == names[m])
            return m + 1;
    return 0;
}

std::optional<qint64> sizeOf(QByteArrayView text) {
    QByteArray digits = text.toByteArray();
    digits.replace(",", "");
    if (!allDigits(digits))
        return std::nullopt;
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(size) : std::nullopt;
}

QTime timeOf(QByteArrayView text) {
    const qsizetype colon = text.indexOf(':');
    if (colon <= 0)
        return {};
    const QByteArrayView hours = text.first(colon);
    const QByteArrayView minutes = text.sliced(colon + 1);
    if (!allDigits(hours) || !allDigits(minutes))
        return {};
    return QTime(hours.toInt(), minutes.toInt());
}

// The rest of the line after a field and the first `blanks` blanks that
// follow it (fewer where fewer follow): the name, whose own blanks at
// either end belong to it.
QByteArrayView restAfter(QByteArrayView line, QByteArrayView field, qsizetype blanks) {
    qsizetype start = field.data() + field.size() - line.data();
    for (qsizetype skipped = 0; skipped < blanks && start < line.size() && isBlank(line[start]); ++skipped)
        ++start;
    return line.sliced(start);
}

// The server's clock as it stands: held as UTC so that nothing converts it.
QDateTime serverTime(QDate date, QTime time) {
    if (!date.isValid())
        return {};
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

bool isUnixPermissions(QByteArrayView text) {
    if (text.size() < 10 || !QByteArrayView("-dlbcpsD").contains(text[0]))
        return false;
    for (qsizetype i = 1; i < 10; ++i)
        if (!QByteArrayView("rwxsStTlL-").contains(text[i]))
            return false;
    return true;
}

} // namespace

bool FtpListParser::isSafeName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u == '/' || u < 0x20 || (u >= 0x7F && u <= 0x9F))
            return false;
    }
    return true;
}

QList<FtpListEntry> FtpListParser::parse(QByteArrayView listing) const {
    QList<FtpListEntry> entries;
    qsizetype start = 0;
    while (start < listing.size()) {
        qsizetype end = listing.indexOf('\n', start);
        if (end < 0)
            end = listing.size();
        QByteArrayView line = listing.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        if (auto entry = parseLine(line))
            entries.append(*entry);
        start = end + 1;
    }
    return entries;
}

std::optional<FtpListEntry> FtpListParser::parseLine(QByteArrayView line) const {
    const QList<QByteArrayView> fields = fieldsOf(line);
    if (fields.size() < 4)
        return std::nullopt;
    std::optional<FtpListEntry> entry =
        isUnixPermissions(fields[0]) ? parseUnix(fields, line) : parseDos(fields, line);
    if (!entry || !isSafeName(entry->name))
        return std::nullopt;
    return entry;
}

std::optional<FtpListEntry> FtpListParser::parseUnix(const QList<QByteArrayView>& fields,
                                                     QByteArrayView line) const {
    // The owner and group columns vary between servers (either may be
    // missing), so the entry is anchored on "size month day time-or-year".
    for (qsizetype i = 2; i + 3 < fields.size(); ++i) {
        const int month = monthNumber(fields[i]);
        if (month == 0 || !allDigits(fields[i + 1]) || fields[i + 1].size() > 2)
            continue;
        const std::optional<qint64> size = sizeOf(fields[i - 1]);
        if (!size)
            continue;
        const int day = fields[i + 1].toInt();
        const QByteArrayView yearOrTime = fields[i + 2];
        QDate date;
        QTime time;
        if (allDigits(yearOrTime) && yearOrTime.size() == 4) {
            date = QDate(yearOrTime.toInt(), month, day);
        } else {
            time = timeOf(yearOrTime);
            if (!time.isValid())
                continue;
            date = unixDateWithoutYear(month, day);
        }
        FtpListEntry entry;
        // "ls -l" sets one blank before the name.
        QByteArrayView name = restAfter(line, yearOrTime, 1);
        switch (fields[0][0]) {
        case 'd':
        case 'D':
            entry.kind = FtpListEntry::Kind::Folder;
            break;
        case 'l': {
            entry.kind = FtpListEntry::Kind::Link;
            const qsizetype arrow = name.indexOf(" -> ");
            if (arrow >= 0)
                name = name.first(arrow);
            break;
        }
        default:
            entry.kind = FtpListEntry::Kind::File;
        }
        entry.name = platform::decodeText(name).text;
        entry.size = *size;
        entry.modified = serverTime(date, time);
        return entry;
    }
    return std::nullopt;
}

std::optional<FtpListEntry> FtpListParser::parseDos(const QList<QByteArrayView>& fields,
                                                    QByteArrayView line) const {
    // "MM-DD-YY  hh:mmAM  <DIR>|size  name"
    const QList<QByteArray> dateParts = fields[0].toByteArray().replace('/', '-').split('-');
    if (dateParts.size() != 3 || !allDigits(dateParts[0]) || !allDigits(dateParts[1]) ||
        !allDigits(dateParts[2]))
        return std::nullopt;
    int year = dateParts[2].toInt();
    if (dateParts[2].size() <= 2)
        year += year < 70 ? 2000 : 1900;
    const QDate date(year, dateParts[0].toInt(), dateParts[1].toInt());

    QByteArray timeText = fields[1].toByteArray().toUpper();
    const bool pm = timeText.endsWith("PM");
    const bool am = timeText.endsWith("AM");
    if (pm || am)
        timeText.chop(2);
    QTime time = timeOf(timeText);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (pm && time.hour() < 12)
        time = time.addSecs(12 * 3600);
    else if (am && time.hour() == 12)
        time = time.addSecs(-12 * 3600);

    FtpListEntry entry;
    // One blank sets the name after the size; after "<DIR>" the blanks
    // that fill the size's column come first (ten).
    qsizetype blanks = 1;
    if (fields[2].compare("<DIR>", Qt::CaseInsensitive) == 0) {
        entry.kind = FtpListEntry::Kind::Folder;
        blanks = 10;
    } else {
        const std::optional<qint64> size = sizeOf(fields[2]);
        if (!size)
            return std::nullopt;
        entry.size = *size;
    }
    entry.name = platform::decodeText(restAfter(line, fields[2], blanks)).text;
    entry.modified = serverTime(date, time);
    return entry;
}

QDate FtpListParser::unixDateWithoutYear(int month, int day) const {
    // A listing shows the time instead of the year for entries of the last
    // six months, so a date that would lie ahead of today is last year's.
    QDate date(m_today.year(), month, day);
    if (!date.isValid() || date > m_today.addDays(1))
        date = QDate(m_today.year() - 1, month, day);
    return date;
}
