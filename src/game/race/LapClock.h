#pragma once
// How the course shows a lap time: minutes, seconds and milliseconds ("1:02.345").

#include <string>

namespace qf {

/// `seconds` as "M:SS.mmm", rounded to the millisecond; negative or not finite reads "-:--.---".
std::string formatLapTime(double seconds);

}  // namespace qf
