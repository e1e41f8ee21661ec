#include "core/text/GroupedNumber.h"

#include <climits>

#include "core/text/Utf16.h"

namespace qf {
namespace {

/// Group sizes from the right as numpunct describes them: each char one size, the last one
/// repeating; a size of 0, below 0 or CHAR_MAX ends grouping.
std::string groupDigits(const std::string& digits, const std::string& grouping, const std::string& sep) {
  std::string out;
  std::size_t remaining = digits.size();
  std::size_t g = 0;
  std::string groups;  // built right to left, reversed at the end
  std::string reversedSep(sep.rbegin(), sep.rend());
  while (remaining > 0) {
    const char size = grouping[std::min(g, grouping.size() - 1)];
    const bool endless = size <= 0 || size == CHAR_MAX;
    const std::size_t take =
        endless ? remaining : std::min<std::size_t>(remaining, static_cast<std::size_t>(size));
    for (std::size_t k = 0; k < take; ++k) groups += digits[remaining - 1 - k];
    remaining -= take;
    if (remaining > 0) groups += reversedSep;
    ++g;
  }
  out.assign(groups.rbegin(), groups.rend());
  return out;
}

}  // namespace

std::string formatGrouped(std::int64_t value, const std::locale& locale) {
  const bool negative = value < 0;
  // Magnitude in unsigned arithmetic, so the most negative value has one too.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);

  std::string grouping = "\3";
  std::string sep = ",";
  if (std::has_facet<std::numpunct<wchar_t>>(locale)) {
    const auto& punct = std::use_facet<std::numpunct<wchar_t>>(locale);
    if (!punct.grouping().empty()) {
      grouping = punct.grouping();
      const wchar_t w = punct.thousands_sep();
      sep = (w >= 0 && w <= 0xFFFF) ? toUtf8(static_cast<char16_t>(w)) : ",";
    }
  }
  // Appended, not prepended: GCC 12 misreads a prepend into a temporary as an overlapping copy.
  std::string out = negative ? "-" : "";
  out += groupDigits(digits, grouping, sep);
  return out;
}

std::string formatGrouped(std::int64_t value) {
  return formatGrouped(value, std::locale());
}

}  // namespace qf
