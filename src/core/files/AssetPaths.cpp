#include "core/files/AssetPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace qf {

std::filesystem::path assetsDir() {
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (const char* env = std::getenv("QUADFLIGHT_ASSETS"); env && *env) candidates.emplace_back(env);
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(exe.parent_path().parent_path() / "share" / "quadflight" / "assets");
  candidates.emplace_back(QUADFLIGHT_INSTALLED_ASSETS);
  candidates.emplace_back(QUADFLIGHT_SOURCE_ASSETS);
  for (const auto& c : candidates) {
    if (fs::is_directory(c / "scenes", ec)) return c;
  }
  throw std::runtime_error("cannot find the game's assets folder (set QUADFLIGHT_ASSETS)");
}

}  // namespace qf
