#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The pieces of the suite's fixed-record files (the project file,
// servers.dat): text fields of Windows-1252 bytes padded with blanks, 16-bit
// little-endian integers, nothing between the fields.
namespace fixedrecord {

// The value's Windows-1252 bytes cut or padded with blanks to width.
QByteArray TextField(const QString& value, int width);

// The value's UTF-8 bytes padded with blanks to width; a longer value is cut
// after the last whole character (a letter with its marks, a pair of
// surrogates) that fits.
QByteArray Utf8TextField(const QString& value, int width);

// Appends the 16-bit value, low byte first.
void AppendInteger(QByteArray& record, quint16 value);

// The number of records a file of that length holds as the programs count
// them: length / recordLength rounded to the nearest whole number, a half
// going to the even one.
qint64 RecordCount(qint64 length, int recordLength);

// Reads the fields of one record in order; a record shorter than
// recordLength reads as padded with blanks.
class Reader {
public:
    Reader(const QByteArray& record, int recordLength);
    QString text(int width);
    // A field Utf8TextField wrote; bytes that are not UTF-8 read as
    // Windows-1252, as text() reads them.
    QString utf8Text(int width);
    QByteArray bytes(int width);
    quint16 integer();

private:
    QByteArray m_record;
    int m_at = 0;
};

} // namespace fixedrecord
