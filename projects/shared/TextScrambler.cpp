/*
 * Turns a short text into its Windows-1252 codes, kept 1-based in a vector, and runs four in-place
 * passes over them, each XOR-ing one code with a multiple of a neighbour and with a second
 * neighbour. DecryptText runs the same four passes in reverse order and direction. Both read the
 * key as four multipliers. One shared salt state links calls: a salted EncryptText renews it
 * before use, and every EncryptText replaces it with four characters of its result.
 */
#include "projects/shared/TextScrambler.h"

#include "platform/Codec.h"
#include "platform/VbError.h"

#include <QRandomGenerator>
#include <QTime>
#include <cmath>
#include <vector>

namespace modMain {

namespace {

constexpr int kInvalidProcedureCall = 5;

struct Multipliers {
    int m1, m2, m3, m4;
};

Multipliers multipliersOf(std::int32_t Key) {
    if (Key < 0)
        throw platform::VbError(kInvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    // Each multiplier is at least 3; Key 0 gives 11, 7, 5 and 3.
    return {Key % 233 + 11, Key % 239 + 7, Key % 241 + 5, Key % 251 + 3};
}

// The working store, 1-based as the passes count: a[0] is unused.
using Codes = std::vector<int>;

Codes codesOf(const QString& text) {
    const QByteArray bytes = platform::toCp1252(text);
    Codes a(std::size_t(bytes.size()) + 1, 0);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        a[std::size_t(i) + 1] = static_cast<unsigned char>(bytes[i]);
    return a;
}

QString textOf(const Codes& a) {
    QString text;
    text.reserve(qsizetype(a.size()) - 1);
    for (std::size_t i = 1; i < a.size(); ++i)
        text += QChar(platform::cp1252Char(static_cast<unsigned char>(a[i])));
    return text;
}

void mix(Codes& a, int i, int m, int p, int q) {
    // Neither p nor q is i, so repeating a step with the same neighbour values restores a[i].
    // Every code stays within 0 to 255.
    a[std::size_t(i)] ^= ((m * a[std::size_t(p)]) % 256) ^ a[std::size_t(q)];
}

double secondsSinceMidnight() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// Four new salt characters, each from the old one, a random number and the time.
void renewSalt() {
    QString& salt = CipherSalt();
    for (int k = 0; k < 4; ++k) {
        const int c = platform::cp1252Byte(salt.at(k).unicode());
        const double r = QRandomGenerator::global()->generateDouble();
        // The product is at most 256 * 100 * 86401, about 2.2e9, so it fits the long long before
        // the remainder by 256.
        const double product = (std::max(c, 0) + 1) * 100.0 * r * (secondsSinceMidnight() + 1);
        const auto rounded = static_cast<long long>(std::nearbyint(product));
        salt[k] = QChar(platform::cp1252Char(static_cast<unsigned char>(rounded % 256)));
    }
}

// The four characters of the result from its middle on, blanks where it ends.
void keepSaltFrom(const QString& result) {
    const qsizetype n = result.size();
    // For n = 10, s = 5 and the salt is characters 5 to 8. For n = 1, it is the one character and
    // three blanks. Under the default rounding mode a half rounds to even: n = 5 gives s = 2.
    const qsizetype s = std::max<qsizetype>(1, qsizetype(std::nearbyint(n / 2.0)));
    QString salt = result.mid(s - 1, 4);
    while (salt.size() < 4)
        salt += u' ';
    CipherSalt() = salt;
}

} // namespace

QString& CipherSalt() {
    static QString salt = QStringLiteral("TqS4");
    return salt;
}

QString EncryptText(const QString& sText, std::int32_t Key, bool Salted) {
    const Multipliers m = multipliersOf(Key);
    QString text = sText;
    if (Salted) {
        renewSalt();
        text = CipherSalt().left(2) + text + CipherSalt().right(2);
    }
    Codes a = codesOf(text);
    const int n = int(a.size()) - 1;
    for (int i = 2; i <= n; ++i)
        mix(a, i, m.m1, i - 1, i - 1);
    for (int i = n - 1; i >= 1; --i)
        mix(a, i, m.m2, i + 1, i + 1);
    for (int i = 3; i <= n; ++i)
        mix(a, i, m.m3, i - 1, i - 2);
    for (int i = n - 2; i >= 1; --i)
        mix(a, i, m.m4, i + 1, i + 2);
    const QString result = textOf(a);
    keepSaltFrom(result);
    return result;
}

QString DecryptText(const QString& sText, std::int32_t Key, bool Salted) {
    const Multipliers m = multipliersOf(Key);
    if (Salted && sText.size() < 4)
        throw platform::VbError(kInvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    Codes a = codesOf(sText);
    const int n = int(a.size()) - 1;
    // Each pass undoes its encrypting twin by walking the other way, so the neighbours it reads
    // still hold the values they had when that twin changed a[i].
    for (int i = 1; i <= n - 2; ++i)
        mix(a, i, m.m4, i + 1, i + 2);
    for (int i = n; i >= 3; --i)
        mix(a, i, m.m3, i - 1, i - 2);
    for (int i = 1; i <= n - 1; ++i)
        mix(a, i, m.m2, i + 1, i + 1);
    for (int i = n; i >= 2; --i)
        mix(a, i, m.m1, i - 1, i - 1);
    const QString result = textOf(a);
    // Two salt characters are removed from each end.
    return Salted ? result.mid(2, result.size() - 4) : result;
}

} // namespace modMain
