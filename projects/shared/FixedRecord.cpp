/*
 * Builds and reads fixed-width record fields: blank-padded Windows-1252 or UTF-8 text and 16-bit
 * little-endian integers. Reader pads the record to its length and takes fields in call order
 * through m_at, so calls must follow the record's layout.
 */
#include "projects/shared/FixedRecord.h"

#include "platform/Codec.h"
#include "platform/TextLimit.h"

#include <QStringDecoder>

namespace fixedrecord {

QByteArray TextField(const QString& value, int width) {
    QByteArray bytes = platform::toCp1252(value).left(width);
    bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

QByteArray Utf8TextField(const QString& value, int width) {
    QByteArray bytes = value.toUtf8();
    if (bytes.size() > width) {
        const QList<qsizetype> starts = platform::TextLimit::CharacterStarts(value);
        qsizetype kept = 0;
        // Adds whole characters' UTF-8 sizes until the next would pass width; e.g. width 4 and
        // "aäö" (1+2+2 bytes) keeps 3 bytes, then one blank pads it.
        for (qsizetype k = 1; k < starts.size(); ++k) {
            const qsizetype size =
                kept + QStringView(value).sliced(starts[k - 1], starts[k] - starts[k - 1]).toUtf8().size();
            if (size > width)
                break;
            kept = size;
        }
        bytes.truncate(kept);
    }
    bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

void AppendInteger(QByteArray& record, quint16 value) {
    record.append(char(value & 0xFF));
    record.append(char(value >> 8));
}

qint64 RecordCount(qint64 length, int recordLength) {
    const qint64 whole = length / recordLength;
    const qint64 rest = length % recordLength;
    // Rounds half to even: with recordLength 10, length 25 gives whole 2 and rest 5, exactly half
    // with whole even, so 2; length 35 gives 4.
    if (rest * 2 > recordLength || (rest * 2 == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

Reader::Reader(const QByteArray& record, int recordLength)
    : m_record(record.leftJustified(recordLength, ' ')) {}

QString Reader::text(int width) {
    return platform::fromCp1252(bytes(width));
}

QString Reader::utf8Text(int width) {
    const QByteArray field = bytes(width);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(field);
    // Any invalid UTF-8 sequence sends the whole field to Windows-1252 rather than mixing the two
    // decodings.
    return utf8.hasError() ? platform::fromCp1252(field) : text;
}

QByteArray Reader::bytes(int width) {
    const QByteArray value = m_record.mid(m_at, width);
    m_at += width;
    return value;
}

quint16 Reader::integer() {
    const auto low = static_cast<quint8>(m_record[m_at]);
    const auto high = static_cast<quint8>(m_record[m_at + 1]);
    m_at += 2;
    return quint16(low | (high << 8));
}

} // namespace fixedrecord
