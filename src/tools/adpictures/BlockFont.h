#pragma once
// A 5 x 7 block font of capital letters, digits and a few signs, for the pictures the project
// draws itself (no font file involved).

#include <array>
#include <cstdint>

namespace qf::adpictures {

/// Seven rows of five bits (bit 4 is the left column) for `c`; a blank glyph for anything else.
std::array<std::uint8_t, 7> glyph(char c);

}  // namespace qf::adpictures
