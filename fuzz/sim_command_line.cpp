// quadflight-sim's command line, parsed only (nothing is flown): one argument per line of the
// input. Either the parse refuses with exit status 2 and a message, or the options it gives are
// in range.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "sim/SimOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"quadflight-sim"};
  std::istringstream lines(qf::fuzz::text(data, size));
  for (std::string line; args.size() < 64 && std::getline(lines, line);) args.push_back(line);
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  const auto parsed = qf::sim::parseSimOptions(static_cast<int>(argv.size()), argv.data());
  if (!parsed.options) {
    if (parsed.exitCode != 0 && (parsed.exitCode != 2 || parsed.message.empty())) std::abort();
    return 0;
  }
  const auto& o = *parsed.options;
  if (o.seconds && !(std::isfinite(*o.seconds) && *o.seconds > 0)) std::abort();
  if (o.dt && !(std::isfinite(*o.dt) && *o.dt > 0)) std::abort();
  if (o.steps && *o.steps < 0) std::abort();
  for (const auto& [name, value] : o.axes) {
    if (!std::isfinite(value)) std::abort();
  }
  return 0;
}
