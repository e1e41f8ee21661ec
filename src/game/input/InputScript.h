#pragma once
// A stick script: rows "t,right_x,right_z,left_x,left_z,boost". From game time t on, the right and
// left sticks hold those values as if a finger dragged them there ((0, 0): let go) and the axis
// "Boost" has the given value.

#include <filesystem>
#include <string>
#include <vector>

namespace qf {

struct InputRow {
  double t = 0.0;
  float rightX = 0.f, rightZ = 0.f, leftX = 0.f, leftZ = 0.f, boost = 0.f;
};

/// Reads a script; throws std::runtime_error naming the file and line on any fault (missing or
/// wrong header, wrong column count, a value that is not a finite number, t going backwards).
std::vector<InputRow> readInputScript(const std::filesystem::path& path);
std::vector<InputRow> parseInputScript(const std::string& text, const std::string& name);

}  // namespace qf
