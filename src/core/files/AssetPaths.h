#pragma once
// Where the game's data files are: $QUADFLIGHT_ASSETS, else the installed share folder next to the
// binary's prefix, else the source tree the binary was built from.

#include <filesystem>

namespace qf {

/// The assets folder (holds scenes/ and the rest); throws std::runtime_error when none is found.
std::filesystem::path assetsDir();

}  // namespace qf
