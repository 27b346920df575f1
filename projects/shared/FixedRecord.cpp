#include "projects/shared/FixedRecord.h"

#include "platform/Codec.h"

namespace fixedrecord {

QByteArray TextField(const QString& value, int width) {
    QByteArray bytes = platform::toCp1252(value).left(width);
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
    if (rest * 2 > recordLength || (rest * 2 == recordLength && whole % 2 == 1))
        return whole + 1;
    return whole;
}

Reader::Reader(const QByteArray& record, int recordLength)
    : m_record(record.leftJustified(recordLength, ' ')) {}

QString Reader::text(int width) {
    return platform::fromCp1252(bytes(width));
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
