#pragma once

#include <array>
#include <cstdint>

// The custom colours shared by every colour chooser of a program for its
// run: slots 0 to 15 the user's colours (red in the low byte, then green,
// then blue), slot 16 always 0, and the same 16 colours packed four bytes
// each, lowest byte first, as the colour dialog's block.
namespace modMain {

constexpr int kCustomColorSlots = 16;

std::array<std::int32_t, 17>& CustomColors();
std::array<std::uint8_t, 64>& CustomColorBuffer();

// Packs slot `slot` into its four bytes of the buffer. A negative colour
// has no byte form: VbError 6 (Overflow), the bytes left as they were.
void PackCustomColor(int slot);

// Puts a colour into a slot and its bytes into the buffer.
void SetCustomColor(int slot, std::int32_t colour);

// Empties the table and the buffer.
void ClearCustomColors();

} // namespace modMain
