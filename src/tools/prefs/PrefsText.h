#pragma once
// How quadflight-prefs writes preference values as text and reads values typed by its user.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/prefs/PreferenceStore.h"

namespace qf::prefstool {

/// `text` with backslash, tab and newline written as \\ \t \n, so that it stays one field of
/// one line.
std::string escape(std::string_view text);

/// The value as `list` and `get` print it: ints in decimal, floats in the shortest form that
/// reads back as the same float, strings escaped.
std::string formatValue(const PrefEntry& entry);

/// A whole decimal 32-bit signed number (an optional sign, digits, nothing else), or nothing.
std::optional<std::int32_t> parseInt32(std::string_view text);

/// A finite float in decimal or exponent notation, the whole text, within float's range
/// (values so small they would become zero count as out of range), or nothing.
std::optional<float> parseFloat(std::string_view text);

}  // namespace qf::prefstool
