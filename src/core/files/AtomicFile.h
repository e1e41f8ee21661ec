#pragma once
// Output files written in full or not at all, and the check that an output is not one of a
// program's inputs (the same file under any name: device and inode, not spelling).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace qf {

/// Whether `a` and `b` are the same existing file (hard links and symbolic links included).
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

/// Throws std::runtime_error "OPTION: PATH is also an input (INPUT)" when `output` is one of
/// `inputs`, or names the same place as one that does not exist yet.
void refuseOutputOverInput(const std::string& option, const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& inputs);

/// A file that appears only when complete: bytes go to a temporary file in the same folder,
/// renamed over `path` by commit(). Destroyed without commit(), the temporary file is removed
/// and `path` is as it was. A `path` that exists and is not a regular file (/dev/null, a pipe)
/// is written directly. Every write error surfaces in commit().
class AtomicFile {
 public:
  /// Throws std::runtime_error "cannot write PATH: reason".
  explicit AtomicFile(std::filesystem::path path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// The stream to write to; valid until commit() or destruction.
  std::FILE* stream() const { return file_; }
  /// Flushes, syncs and closes the file and puts it in place; throws std::runtime_error
  /// "cannot write PATH: reason" on any error (a full disk, /dev/full).
  void commit();

 private:
  std::filesystem::path path_;
  std::filesystem::path temp_;  ///< empty when writing `path_` directly
  std::FILE* file_ = nullptr;
};

}  // namespace qf
