/*
 * Keeps a tree of keys in memory and converts it to and from the line format described in the
 * header. Each key lives in one ordered map under its case-folded, backslash-joined path, so a key
 * and everything below it sit next to each other. Each key holds its values in insertion order,
 * with a hash from folded name to position. Writers go through ensure(), which creates any missing
 * parents, and the root sits under the empty string from construction on. parse() rebuilds such a
 * tree line by line and sets m_damaged instead of failing, and serialize() writes every key, empty
 * ones included.
 */
#include "RegistryFile.h"

#include <QStringDecoder>

namespace platform {

namespace {

constexpr char kHeader[] = "VELMORA-SETTINGS";
constexpr char kVersion[] = "1";
constexpr char kEnd[] = "END";

// Backslash, tab, LF, CR and NUL become two-character escapes, and every other UTF-8 byte passes
// unchanged. Escaping the backslash lets unescape tell an escape from text. Escaping CR leaves a
// raw CR free to mark a CR LF line end, which parse strips. Example: a name a<TAB>b is written as
// the bytes a, backslash, t, b.
QByteArray escape(const QString& text) {
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    // A lower bound, since escapes only add bytes.
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The text of one field, or nothing when its escapes or its UTF-8 are bad.
std::optional<QString> unescape(QByteArrayView field) {
    // Most fields are plain ASCII without escapes: taken as they stand.
    bool plain = true;
    for (char c : field)
        plain = plain && c != '\\' && static_cast<unsigned char>(c) < 0x80;
    // Latin-1 and UTF-8 agree on every byte below 0x80, so such a field needs no decoder.
    if (plain)
        return QString::fromLatin1(field);
    QByteArray raw;
    raw.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c == '\\') {
            // A backslash as the field's last byte has nothing to escape, so the field is refused.
            if (++i == field.size())
                return std::nullopt;
            switch (field[i]) {
            case '\\':
                c = '\\';
                break;
            case 't':
                c = '\t';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case '0':
                c = '\0';
                break;
            // Any other escaped letter is not one escape() writes and makes the whole field
            // unreadable.
            default:
                return std::nullopt;
            }
        }
        raw += c;
    }
    // Decoding waits until every escape is resolved, since an escaped NUL or a multi-byte
    // character can sit anywhere in the field. A stateless decoder reports a bad or cut-off
    // sequence through hasError.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(raw);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// QByteArray::fromHex skips characters it cannot read, so an odd length or a non-hex character is
// refused here first; an empty field gives an empty array. Example: "0a1" is refused, and "0A1f"
// gives the bytes 0x0a and 0x1f.
std::optional<QByteArray> fromHex(QByteArrayView field) {
    if (field.size() % 2 != 0)
        return std::nullopt;
    for (char c : field) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return QByteArray::fromHex(field.toByteArray());
}

// Any type outside the five named ones is written as N, and valueLine stores its bytes in hex like
// a None value.
char typeLetter(RegType type) {
    switch (type) {
    case RegType::Sz:
        return 'S';
    case RegType::ExpandSz:
        return 'E';
    case RegType::Dword:
        return 'D';
    case RegType::Binary:
        return 'B';
    case RegType::MultiSz:
        return 'M';
    default:
        return 'N';
    }
}

// A MultiSz value gets one field per string. An empty list gives just the letter and name, while a
// list of one empty string ends in a tab; parseValueLine reads these back as zero strings and one
// empty string.
QByteArray valueLine(const QString& name, const RegValue& value) {
    QByteArray line(1, typeLetter(value.type));
    line += '\t' + escape(name);
    switch (value.type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        line += '\t' + escape(value.text);
        break;
    case RegType::Dword:
        // Decimal, which parseValueLine reads back with toUInt.
        line += '\t' + QByteArray::number(value.dword);
        break;
    case RegType::MultiSz:
        for (const QString& s : value.strings)
            line += '\t' + escape(s);
        break;
    default:
        line += '\t' + value.bytes.toHex();
    }
    return line + '\n';
}

} // namespace

// Looks the name up by its folded form, so "Color" finds a value set as "COLOR". The pointer
// points into values and holds only until the key's values change.
const RegValue* RegistryFile::Key::find(const QString& name) const {
    const auto it = positions.constFind(name.toCaseFolded());
    return it == positions.constEnd() ? nullptr : &values[*it].second;
}

// A name already present, in any case, keeps its stored spelling and position and only gets the
// new value. A new name goes at the end, and its index is recorded before the push because size()
// is that index.
void RegistryFile::Key::set(const QString& name, const RegValue& value) {
    const QString folded = name.toCaseFolded();
    const auto it = positions.constFind(folded);
    if (it != positions.constEnd()) {
        values[*it].second = value;
        return;
    }
    positions.insert(folded, values.size());
    values.emplace_back(name, value);
}

bool RegistryFile::Key::remove(const QString& name) {
    const auto it = positions.constFind(name.toCaseFolded());
    if (it == positions.constEnd())
        return false;
    // Erasing shifts every later value down one place, so the positions are rebuilt from scratch
    // rather than patched; removal is linear in the key's values.
    values.erase(values.begin() + qsizetype(*it));
    positions.clear();
    for (size_t i = 0; i < values.size(); ++i)
        positions.insert(values[i].first.toCaseFolded(), i);
    return true;
}

// The root key has the empty path, whose fold is the empty string, and exists from the start so
// that lookups and serialize find it.
RegistryFile::RegistryFile() {
    m_keys.emplace(QString(), Key{});
}

// Example: {"Tools", "Fonts"} becomes "tools\fonts". Names read by parse never hold a backslash,
// which keeps the joined form unambiguous.
QString RegistryFile::fold(const KeyPath& path) {
    return path.join(u'\\').toCaseFolded();
}

const RegistryFile::Key* RegistryFile::find(const KeyPath& path) const {
    const auto it = m_keys.find(fold(path));
    return it == m_keys.end() ? nullptr : &it->second;
}

// Every ancestor is created before the key itself, so subKeys, which lists only stored keys one
// level down, finds each level. try_emplace leaves an existing key, with its stored spelling and
// values, untouched. Example: {"A","B"} makes "a" with path {"A"}, then "a\b"; for the empty path
// the loop does nothing and the root is returned.
RegistryFile::Key& RegistryFile::ensure(const KeyPath& path) {
    for (qsizetype n = 1; n < path.size(); ++n) {
        const KeyPath parent = path.first(n);
        m_keys.try_emplace(fold(parent), Key{parent, {}, {}});
    }
    return m_keys.try_emplace(fold(path), Key{path, {}, {}}).first->second;
}

bool RegistryFile::hasKey(const KeyPath& path) const {
    return find(path) != nullptr;
}

std::optional<RegValue> RegistryFile::value(const KeyPath& path, const QString& name) const {
    const Key* key = find(path);
    const RegValue* found = key ? key->find(name) : nullptr;
    if (!found)
        return std::nullopt;
    return *found;
}

QStringList RegistryFile::subKeys(const KeyPath& path) const {
    QStringList names;
    const QString prefix = path.isEmpty() ? QString() : fold(path) + u'\\';
    // Keys below path share its folded form plus a backslash as a prefix, so they sit together in
    // the sorted map from lower_bound on. The backslash keeps a sibling such as "ab" out when
    // listing "a", and the size test keeps only direct children. For the root the prefix is empty,
    // so every key is visited and those with one name are kept. Names come back in their stored
    // spelling, in folded order.
    for (auto it = m_keys.lower_bound(prefix); it != m_keys.end() && it->first.startsWith(prefix); ++it) {
        if (it->second.path.size() == path.size() + 1)
            names += it->second.path.last();
    }
    return names;
}

QStringList RegistryFile::valueNames(const KeyPath& path) const {
    QStringList names;
    if (const Key* key = find(path)) {
        for (const auto& [name, value] : key->values)
            names += name;
    }
    return names;
}

void RegistryFile::createKey(const KeyPath& path) {
    ensure(path);
}

void RegistryFile::setValue(const KeyPath& path, const QString& name, const RegValue& value) {
    ensure(path).set(name, value);
}

bool RegistryFile::deleteValue(const KeyPath& path, const QString& name) {
    // Looked up directly rather than through ensure, so deleting from a missing key creates
    // nothing and gives false.
    auto it = m_keys.find(fold(path));
    return it != m_keys.end() && it->second.remove(name);
}

bool RegistryFile::deleteKey(const KeyPath& path) {
    if (!hasKey(path))
        return false;
    // The root cannot go: it is replaced with an empty one, dropping every key.
    if (path.isEmpty()) {
        m_keys.clear();
        m_keys.emplace(QString(), Key{});
        return true;
    }
    const QString folded = fold(path);
    const QString prefix = folded + u'\\';
    m_keys.erase(folded);
    // Example: deleting {"a"} removes "a" and "a\b\c" but keeps "ab", since the prefix ends in a
    // backslash.
    auto it = m_keys.lower_bound(prefix);
    while (it != m_keys.end() && it->first.startsWith(prefix))
        it = m_keys.erase(it);
    return true;
}

// Keys come out in folded-path order, which puts each parent before its children, and each K line
// carries the full path, so parse needs no nesting. Every key gets a K line even without values,
// the root as a bare K, so empty keys survive a round trip.
QByteArray RegistryFile::serialize() const {
    QByteArray out = QByteArray(kHeader) + '\t' + kVersion + '\n';
    for (const auto& [folded, key] : m_keys) {
        out += 'K';
        for (const QString& name : key.path)
            out += '\t' + escape(name);
        out += '\n';
        for (const auto& [name, value] : key.values)
            out += valueLine(name, value);
    }
    return out + kEnd + '\n';
}

bool RegistryFile::parseValueLine(const QList<QByteArray>& fields, Key& key) {
    // Returns false, storing nothing, for a line parse cannot use: a type field that is not one
    // letter, a bad name, a field count wrong for the type, bad text, a non-number or bad hex.
    // Only MultiSz takes any number of fields; the others need exactly three.
    if (fields.size() < 2 || fields[0].size() != 1)
        return false;
    const std::optional<QString> name = unescape(fields[1]);
    if (!name)
        return false;
    RegValue value;
    const char letter = fields[0][0];
    if (letter == 'M') {
        value.type = RegType::MultiSz;
        for (qsizetype i = 2; i < fields.size(); ++i) {
            const std::optional<QString> s = unescape(fields[i]);
            if (!s)
                return false;
            value.strings += *s;
        }
    } else if (fields.size() != 3) {
        return false;
    } else if (letter == 'S' || letter == 'E') {
        const std::optional<QString> text = unescape(fields[2]);
        if (!text)
            return false;
        value = letter == 'S' ? RegValue::sz(*text) : RegValue::expandSz(*text);
    } else if (letter == 'D') {
        bool ok = false;
        // toUInt reads decimal and fails beyond 32 bits, so "4294967296" is refused.
        const uint dword = fields[2].toUInt(&ok);
        if (!ok)
            return false;
        value = RegValue::fromDword(dword);
    } else if (letter == 'B' || letter == 'N') {
        const std::optional<QByteArray> bytes = fromHex(fields[2]);
        if (!bytes)
            return false;
        value = letter == 'B' ? RegValue::binary(*bytes) : RegValue::none(*bytes);
    } else {
        return false;
    }
    // Set through Key::set, so a name repeated within one key keeps the later line's value.
    key.set(*name, value);
    return true;
}

RegistryFile RegistryFile::parse(QByteArrayView bytes) {
    RegistryFile file;
    // Empty input splits into one empty piece, which is dropped. No line is then seen, and the
    // result is an empty root marked damaged.
    QList<QByteArray> lines = bytes.toByteArray().split('\n');
    // The piece after the last line feed is empty in a whole file; anything
    // there is a line cut short.
    const bool cutShort = !lines.last().isEmpty();
    lines.removeLast();
    bool sawHeader = false;
    bool sawEnd = false;
    bool bad = cutShort;
    Key* current = nullptr;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // A CR inside a field is always escaped, so one before the line feed
        // is a CR LF line end (a store copied from or edited on Windows).
        if (lines[n].endsWith('\r'))
            lines[n].chop(1);
        const QList<QByteArray> fields = lines[n].split('\t');
        // The header counts only as the first line; anywhere else it fails as a value line.
        if (n == 0 && fields.size() == 2 && fields[0] == kHeader && fields[1] == kVersion) {
            sawHeader = true;
            continue;
        }
        // Any line after END marks the file damaged and stops reading, while what came before is
        // kept.
        if (sawEnd) {
            bad = true;
            break;
        }
        if (fields.size() == 1 && fields[0] == kEnd) {
            sawEnd = true;
            continue;
        }
        if (fields[0] == "K") {
            KeyPath path;
            bool ok = true;
            // Each name must be readable, non-empty and free of backslashes, since fold() joins
            // names with them. A bare K selects the root.
            for (qsizetype i = 1; i < fields.size() && ok; ++i) {
                const std::optional<QString> name = unescape(fields[i]);
                ok = name && !name->isEmpty() && !name->contains(u'\\');
                if (ok)
                    path += *name;
            }
            // After a bad K line current is null, so each of its value lines is dropped and marked
            // bad rather than filed under another key.
            current = ok ? &file.ensure(path) : nullptr;
            bad = bad || !ok;
            continue;
        }
        // Value lines before any K line likewise have no key to go to.
        if (!current || !file.parseValueLine(fields, *current))
            bad = true;
    }
    // Example: a file missing its END line still yields every key it held, but damaged() is true.
    file.m_damaged = bad || !sawHeader || !sawEnd;
    return file;
}

} // namespace platform
