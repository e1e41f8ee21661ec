#pragma once
// Conversion between the UTF-8 text the game keeps and the 16-bit code units that some stored
// formats are defined on. Lone surrogate halves travel in UTF-8 as three-byte sequences, so a
// text cut between the two halves of a pair still converts back unchanged.

#include <string>
#include <string_view>

namespace qf {

/// UTF-16 code units of a UTF-8 text. Three-byte encodings of surrogates (ED A0..BF xx) become
/// the unit they encode; a byte that starts no valid sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);

/// UTF-8 text of UTF-16 code units. A surrogate pair becomes one four-byte sequence; a lone
/// surrogate half becomes its three-byte encoding (read back by toUtf16).
std::string toUtf8(std::u16string_view utf16);

/// UTF-8 text of one code unit (three bytes for a lone surrogate half).
std::string toUtf8(char16_t unit);

}  // namespace qf
