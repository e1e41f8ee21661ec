#pragma once
// The "{0:n0}" number format of coin balances: a whole number with the digit grouping of a
// locale and no decimals (1234 -> "1,234" in English). A locale without grouping (the "C" locale
// every program starts in) gets the English grouping: "," every three digits.

#include <cstdint>
#include <locale>
#include <string>

namespace qf {

/// `value` grouped as `locale` groups numbers; the separator is written in UTF-8, so a locale
/// that separates with a narrow no-break space gets one. A negative value keeps its "-".
std::string formatGrouped(std::int64_t value, const std::locale& locale);

/// formatGrouped with the program's current global locale.
std::string formatGrouped(std::int64_t value);

}  // namespace qf
