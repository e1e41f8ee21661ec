#pragma once
// Putting a fresh, laid-out preference store at a path in one step, so that a process killed at
// any moment leaves either what was there before or a complete store, never a half-made file.

#include <filesystem>

namespace qf::prefs {

/// What is at the path when a fresh store is put there.
enum class FreshStoreTarget {
  Missing,    ///< nothing: the store is linked into place, never over a file made meanwhile
  EmptyFile,  ///< a zero-byte file: replaced, but only while it is still empty
};

/// Lays out a fresh store in a hidden scratch file beside `path` (`.<name>.new-<pid>-<n>`), then
/// moves it into place. When another process got there first, its file is kept and the scratch
/// file removed. Scratch files of processes that no longer run are removed first. The parent
/// directory must exist. Throws sqlite::Error or std::filesystem::filesystem_error.
void putFreshStore(const std::filesystem::path& path, FreshStoreTarget target);

}  // namespace qf::prefs
