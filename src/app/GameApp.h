#pragma once
// The game program once its command line is parsed: opens the window, builds the world and runs
// one of its modes (play; render frames into a screenshot; render frames and report timings).

#include "app/AppOptions.h"

namespace qf::app {

/// Exit statuses besides 0 (done) and 1 (unexpected failure).
inline constexpr int kExitBadInput = 2;   ///< bad scene or script
inline constexpr int kExitNoDisplay = 3;  ///< no display to open a window on

/// Runs the game. `startWall` is wallSeconds() at the start of main, for the start-up time.
int runGame(const AppOptions& options, double startWall);

}  // namespace qf::app
