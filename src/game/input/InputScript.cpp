#include "game/input/InputScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/text/ParseNumber.h"

namespace qf {
namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

/// Reads one (already trimmed) column into `out`.
template <class T>
bool readColumn(const std::string& text, T& out) {
  const auto v = parseNumber<T>(text);
  if (v) out = *v;
  return v.has_value();
}

}  // namespace

std::vector<InputRow> parseInputScript(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(name + ":" + std::to_string(lineNo) + ": " + what);
  };
  bool header = false;
  std::vector<InputRow> rows;
  while (std::getline(in, line)) {
    ++lineNo;
    if (trim(line).empty()) continue;
    std::vector<std::string> cols;
    std::stringstream ss(line);
    std::string col;
    while (std::getline(ss, col, ',')) cols.push_back(trim(col));
    if (!line.empty() && line.back() == ',') cols.emplace_back();
    if (!header) {
      if (cols != std::vector<std::string>{"t", "right_x", "right_z", "left_x", "left_z", "boost"}) {
        fail("expected the header t,right_x,right_z,left_x,left_z,boost");
      }
      header = true;
      continue;
    }
    if (cols.size() != 6) fail("expected 6 values, found " + std::to_string(cols.size()));
    InputRow r;
    float* fields[] = {&r.rightX, &r.rightZ, &r.leftX, &r.leftZ, &r.boost};
    if (!readColumn(cols[0], r.t) || r.t < 0.0) fail("t must be a number of seconds, 0 or more");
    for (int i = 0; i < 5; ++i) {
      if (!readColumn(cols[static_cast<std::size_t>(i) + 1], *fields[i]))
        fail("\"" + cols[static_cast<std::size_t>(i) + 1] + "\" is not a number");
    }
    if (!rows.empty() && r.t < rows.back().t) fail("t goes backwards");
    rows.push_back(r);
  }
  if (!header)
    throw std::runtime_error(name + ": empty; expected the header t,right_x,right_z,left_x,left_z,boost");
  return rows;
}

std::vector<InputRow> readInputScript(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot read the input script");
  std::stringstream ss;
  ss << in.rdbuf();
  return parseInputScript(ss.str(), path.string());
}

}  // namespace qf
