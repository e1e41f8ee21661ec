#include "core/text/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace qf {

std::string formatF0(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // std::round goes half away from zero and keeps the sign of a negative value that rounds to 0,
  // so -0.4 prints as "-0"; the rounded value is whole, so printing it with no decimals is exact.
  const double whole = std::round(value);
  char buf[400];  // the largest double has 309 digits
  const auto r = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
  return std::string(buf, r.ptr);
}

}  // namespace qf
