// Stick scripts: any text is either refused with one message or read into rows whose values
// are finite and whose times run forward.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "FuzzSupport.h"
#include "game/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<qf::InputRow> rows;
  try {
    rows = qf::parseInputScript(qf::fuzz::text(data, size), "fuzz.csv");
  } catch (const std::runtime_error&) {
    return 0;
  }
  double last = 0.0;
  for (const auto& r : rows) {
    const float values[] = {r.rightX, r.rightZ, r.leftX, r.leftZ, r.boost};
    for (float v : values) {
      if (!std::isfinite(v)) std::abort();
    }
    if (!std::isfinite(r.t) || r.t < last) std::abort();
    last = r.t;
  }
  return 0;
}
