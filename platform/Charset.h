#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

struct UConverter;

namespace platform {

// The bytes a text's characters stood as where its charset has more than one
// form for one character (Windows-31J's "≒" as 81 E0 and as 87 90): the
// converter writes one of them, a file may hold another. Kept with the text,
// so that what was not changed is written back as it was read.
struct CharsetForms {
    QString converter; // whose forms they are
    QHash<char32_t, QByteArray> bytes;

    bool operator==(const CharsetForms&) const = default;
};

// A charset of the system's converters (ICU), under any name it knows, for
// text whose markup is ASCII: only a charset in which the ASCII text of tags,
// line ends and TABs stands for itself both ways is had at all (UTF-16,
// UTF-7 and the like are not), so a page's tags read the same in it as in
// any other charset. Not safe to share between threads.
class Charset {
public:
    // The charset a label names: a label browsers know is the encoding they
    // read under it (platform::WebEncodingOfLabel), any other the converter
    // of that name. Nothing when the converters have no such charset or it
    // is no charset for markup.
    static std::optional<Charset> named(QStringView name);

    // The text of the bytes, when every byte is valid in the charset and the
    // text gives back the very same bytes; nothing otherwise, so a text read
    // in it is always written back byte for byte. With `forms`, a character
    // the file holds in another of its forms is read too, and its form goes
    // into `forms`, which encode() then writes it as (a file that holds one
    // character in two forms is not read).
    std::optional<QString> decodeExact(QByteArrayView bytes, CharsetForms* forms = nullptr) const;

    // The bytes of the text, or nothing when a character of it (or a lone
    // half of a surrogate pair) has none in the charset. A character of
    // `forms` (when they are this charset's) is written in its form there.
    std::optional<QByteArray> encode(QStringView text, const CharsetForms* forms = nullptr) const;

    // The converter's own name.
    QString converterName() const;

    // Whether the charset has bytes for the character.
    bool holds(char32_t character) const;

private:
    explicit Charset(std::shared_ptr<UConverter> converter);

    // Runs `take` over the bytes of the text, as encode() makes them.
    template <typename Take> bool bytesOf(QStringView text, const CharsetForms* forms, Take take) const;
    // The forms of the bytes' characters that the converter writes otherwise;
    // nothing when the bytes are not valid or hold a character in two forms.
    std::optional<QHash<char32_t, QByteArray>> otherFormsIn(QByteArrayView bytes) const;

    std::shared_ptr<UConverter> m_converter;
};

} // namespace platform
