/*
 * Size and equality of a typed value. Each switches on the type, so only the member that type uses
 * is read, and data left in the other members is ignored by both.
 */
#include "RegistryValue.h"

namespace platform {

qsizetype RegValue::dataSize() const {
    switch (type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        return text.size() + 1;
    case RegType::Dword:
        return 4;
    case RegType::MultiSz: {
        // Starts at 1 for the terminator of the whole list: {"ab", "c"} gives 1 + 3 + 2 = 6, and
        // an empty list gives 1.
        qsizetype size = 1;
        for (const QString& s : strings)
            size += s.size() + 1;
        return size;
    }
    default:
        return bytes.size();
    }
}

bool RegValue::operator==(const RegValue& other) const {
    if (type != other.type)
        return false;
    switch (type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        return text == other.text;
    case RegType::Dword:
        return dword == other.dword;
    case RegType::MultiSz:
        return strings == other.strings;
    default:
        return bytes == other.bytes;
    }
}

} // namespace platform
