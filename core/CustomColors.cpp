/*
 * One table and one byte buffer live as function-local statics for the whole run. SetCustomColor
 * writes a slot and then packs it, and ClearCustomColors zeroes both.
 */
#include "core/CustomColors.h"

#include "platform/VbError.h"

namespace modMain {

std::array<std::int32_t, 17>& CustomColors() {
    static std::array<std::int32_t, 17> colours{};
    return colours;
}

std::array<std::uint8_t, 64>& CustomColorBuffer() {
    static std::array<std::uint8_t, 64> buffer{};
    return buffer;
}

void PackCustomColor(int slot) {
    if (slot < 0 || slot >= kCustomColorSlots)
        return;
    const std::int32_t colour = CustomColors()[size_t(slot)];
    // The throw comes before any byte is written. Through SetCustomColor, the table then holds the
    // negative value while the buffer keeps the old bytes.
    if (colour < 0)
        throw platform::VbError(6, QStringLiteral("Overflow"));
    // For example, slot 2 holding 0x00FF8040 fills bytes 8 to 11 with 0x40, 0x80, 0xFF, 0x00.
    for (int i = 0; i < 4; ++i)
        CustomColorBuffer()[size_t(slot * 4 + i)] = std::uint8_t((colour >> (8 * i)) & 0xFF);
}

void SetCustomColor(int slot, std::int32_t colour) {
    if (slot < 0 || slot >= kCustomColorSlots)
        return;
    CustomColors()[size_t(slot)] = colour;
    PackCustomColor(slot);
}

void ClearCustomColors() {
    CustomColors().fill(0);
    CustomColorBuffer().fill(0);
}

} // namespace modMain
