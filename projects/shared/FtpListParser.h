#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One entry of a remote folder listing.
struct FtpListEntry {
    enum class Kind { File, Folder, Link };
    QString name;
    Kind kind = Kind::File;
    qint64 size = 0;
    // As the server wrote it: the server's own clock, not converted.
    QDateTime modified;
};

// Reads the answer to LIST as UNIX ("ls -l") or DOS listings, line by line.
// A name is kept as the server wrote it, blanks at either end and "\"
// included, so that every command names that entry and no other. Lines it
// does not understand and names that could not be used safely as a local
// file name are left out, so a broken or hostile server can never make an
// owner write outside the folder it joins the name to.
class FtpListParser {
public:
    // Today's date settles the year of UNIX entries that give a time
    // instead of a year (those are at most about six months old).
    explicit FtpListParser(QDate today = QDate::currentDate()) : m_today(today) {}

    QList<FtpListEntry> parse(QByteArrayView listing) const;
    std::optional<FtpListEntry> parseLine(QByteArrayView line) const;

    // Whether a listed name may stand as one component of a path: not
    // empty, not "." or "..", no "/", NUL or control character.
    static bool isSafeName(const QString& name);

private:
    std::optional<FtpListEntry> parseUnix(const QList<QByteArrayView>& fields, QByteArrayView line) const;
    std::optional<FtpListEntry> parseDos(const QList<QByteArrayView>& fields, QByteArrayView line) const;
    QDate unixDateWithoutYear(int month, int day) const;

    QDate m_today;
};
