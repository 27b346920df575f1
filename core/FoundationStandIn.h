/*
 * Inline helpers in namespace standin for text lists, display formatting, settings reads,
 * byte-to-text conversion and number parsing. The number conversions report failure by throwing
 * platform::VbError.
 */
#pragma once
// Temporary: what this work uses of the settings store, the text helpers and
// the error reporter until they land; replaced by the real ones on merging.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace standin {

// Takes the text before the first sDelimiter. Unless KeepList is set, the list loses that item and
// its delimiter, or is emptied when no delimiter is found. E.g. "a, b" with "," returns "a" and
// leaves " b".
inline QString PopItem(QString& sList, const QString& sDelimiter, bool KeepList = false,
                       bool NoTrim = false) {
    const qsizetype p = sList.indexOf(sDelimiter);
    QString item = p < 0 ? sList : sList.left(p);
    if (!KeepList)
        sList = p < 0 ? QString() : sList.mid(p + sDelimiter.size());
    return NoTrim ? item : item.trimmed();
}

inline QString SizeToKBText(qint64 bytes) {
    // Integer division and then one more: 0 bytes gives "1KB", and 1500 gives "2KB".
    return QLocale(QLocale::English).toString(bytes / 1000 + 1) + QStringLiteral("KB");
}

inline QString FileTimeToText(const QDateTime& utc) {
    if (!utc.isValid())
        return QString();
    return QLocale(QLocale::English).toString(utc.toLocalTime(), QStringLiteral("MM/dd/yy hh:mm AP"));
}

using Step = std::function<void()>;
inline bool guardedSteps(const std::vector<Step>& steps) {
    for (const auto& s : steps)
        s();
    return true;
}

} // namespace standin

namespace standin {
inline QString GetRegEntry(const QString&, const QString&, const QVariant& Default = QString(),
                           int root = 0) {
    if (root != 0)
        return QStringLiteral("6.00.2900.0000");
    return Default.toString();
}
inline void DeleteSettings() {}
} // namespace standin

namespace standin {
inline QString fromCp1252(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}
inline QByteArray toCp1252(const QString& text) {
    return text.toLatin1();
}
} // namespace standin

#include "platform/VbError.h"

#include <cmath>

namespace standin {
inline double Val(const QString& text) {
    QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    return t.left(end).toDouble();
}
inline std::int32_t CLng(double value) {
    // nearbyint rounds in the current mode, ties to even by default, so 2.5 gives 2. NaN fails
    // both comparisons and so throws too.
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw platform::VbError(6, QStringLiteral("Overflow"));
    return std::int32_t(r);
}
inline std::int32_t CLng(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        throw platform::VbError(13, QStringLiteral("Type mismatch"));
    return CLng(value);
}
} // namespace standin
