#pragma once
// Number-to-text formats shared by the interface: the fixed-point "F0" form of the options panel.

#include <string>

namespace qf {

/// `value` as a whole number: rounded half away from zero, no decimal part, no group separators,
/// a leading "-" for negative values (also when the rounded value is 0, as for -0.4 -> "-0").
/// Not-a-number gives "NaN", infinities "Infinity" and "-Infinity".
std::string formatF0(double value);

}  // namespace qf
