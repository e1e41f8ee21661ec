#pragma once
// Runs one headless flight as the command line asks and writes its outputs.

#include <iosfwd>

#include "sim/SimOptions.h"

namespace qf::sim {

/// Runs the flight. Returns the process exit status: 0 done, 1 failure (also: a change the
/// --prefs store could not save, e.g. while another process held it locked), 2 bad input.
/// Messages go to `err`, the summary to `out`.
int runSim(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace qf::sim
