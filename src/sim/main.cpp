// quadflight-sim: flies a scene without a window (see --help).

#include <iostream>

#include "sim/SimOptions.h"
#include "sim/SimRunner.h"

int main(int argc, char** argv) {
  const auto parsed = qf::sim::parseSimOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
    return parsed.exitCode;
  }
  return qf::sim::runSim(*parsed.options, std::cout, std::cerr);
}
