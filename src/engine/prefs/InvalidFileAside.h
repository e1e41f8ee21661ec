#pragma once
// Moving a file that turned out not to be a preference store out of the way, keeping it (and the
// journal files SQLite keeps beside it) for whoever wants to look at it later.

#include <chrono>
#include <filesystem>

namespace qf::prefs {

/// Renames `file` to `<name>.invalid-YYYYMMDD-HHMMSS` (local time `now`), or with `-2`, `-3`...
/// appended when that name is taken, in the same directory; its `-wal`, `-shm` and `-journal`
/// companions follow under the new name, so that neither is mistaken for part of a fresh store.
/// Never replaces an existing file. Returns the new path of `file`; throws
/// std::filesystem::filesystem_error when a rename fails.
std::filesystem::path moveInvalidFileAside(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point now);

}  // namespace qf::prefs
