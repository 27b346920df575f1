#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Value types of the key store, numbered as the registry numbers them.
enum class RegType : int { None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, MultiSz = 7 };

// One typed value. Which member holds the data depends on the type: text for
// Sz and ExpandSz, dword for Dword, bytes for Binary and None, strings for
// MultiSz.
struct RegValue {
    RegType type = RegType::Sz;
    QString text;
    quint32 dword = 0;
    QByteArray bytes;
    QStringList strings;

    static RegValue sz(const QString& text) { return {RegType::Sz, text, 0, {}, {}}; }
    static RegValue expandSz(const QString& text) { return {RegType::ExpandSz, text, 0, {}, {}}; }
    static RegValue fromDword(quint32 value) { return {RegType::Dword, {}, value, {}, {}}; }
    static RegValue binary(const QByteArray& bytes) { return {RegType::Binary, {}, 0, bytes, {}}; }
    static RegValue none(const QByteArray& bytes = {}) { return {RegType::None, {}, 0, bytes, {}}; }
    static RegValue multiSz(const QStringList& strings) { return {RegType::MultiSz, {}, 0, {}, strings}; }

    // Size of the data in bytes as the registry's narrow-text interface would
    // hand it over (texts with their terminating zero).
    qsizetype dataSize() const;

    bool operator==(const RegValue& other) const;
};

} // namespace platform
