// quadflight-sim: flies a scene without a window (see --help).

#include <iostream>

#include "sim/SimOptions.h"
#include "sim/SimRunner.h"

int main(int argc, char** argv) {
  const auto parsed = qf::sim::parseSimOptions(argc, argv);
  int status = parsed.exitCode;
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
  } else {
    status = qf::sim::runSim(*parsed.options, std::cout, std::cerr);
  }
  // A full disk or /dev/full shows only when the buffered output is flushed.
  if (!std::cout.flush() && status == 0) {
    std::cerr << "quadflight-sim: cannot write to the standard output\n";
    return 1;
  }
  return status;
}
