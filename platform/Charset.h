#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

struct UConverter;

namespace platform {

// A charset of the system's converters (ICU), under any name it knows, for
// text whose markup is ASCII: only a charset in which the ASCII text of tags,
// line ends and TABs stands for itself both ways is had at all (UTF-16,
// UTF-7 and the like are not), so a page's tags read the same in it as in
// any other charset. Not safe to share between threads.
class Charset {
public:
    // The charset of that name, or nothing when the converters know no such
    // name or it is no charset for markup.
    static std::optional<Charset> named(QStringView name);

    // The text of the bytes, when every byte is valid in the charset and the
    // text gives back the very same bytes; nothing otherwise, so a text read
    // in it is always written back byte for byte.
    std::optional<QString> decodeExact(QByteArrayView bytes) const;

    // The bytes of the text, or nothing when a character of it (or a lone
    // half of a surrogate pair) has none in the charset.
    std::optional<QByteArray> encode(QStringView text) const;

    // Whether the charset has bytes for the character.
    bool holds(char32_t character) const;

private:
    explicit Charset(std::shared_ptr<UConverter> converter);

    std::shared_ptr<UConverter> m_converter;
};

} // namespace platform
