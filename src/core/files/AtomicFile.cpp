#include "core/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace qf {
namespace {

namespace fs = std::filesystem;

std::runtime_error writeError(const fs::path& path, int error) {
  return std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
}

}  // namespace

bool sameFile(const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void refuseOutputOverInput(const std::string& option, const fs::path& output,
                           const std::vector<fs::path>& inputs) {
  std::error_code ec;
  const auto placeOf = [&ec](const fs::path& p) { return fs::weakly_canonical(fs::absolute(p, ec), ec); };
  const fs::path outputName = placeOf(output);
  for (const auto& in : inputs) {
    if (in.empty()) continue;
    // An input the run creates (a new preference store) does not exist yet: compare its name.
    if (sameFile(output, in) || (!ec && placeOf(in) == outputName && !ec)) {
      throw std::runtime_error(option + ": " + output.string() + " is also an input (" + in.string() +
                               "); write it somewhere else");
    }
  }
}

AtomicFile::AtomicFile(fs::path path) : path_(std::move(path)) {
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    file_ = std::fopen(path_.c_str(), "w");
    if (!file_) throw writeError(path_, errno);
    return;
  }
  std::string pattern = (path_.has_parent_path() ? path_.parent_path() / "." : fs::path(".")).string() +
                        path_.filename().string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw writeError(path_, errno);
  temp_ = pattern;
  // mkstemp makes the file private; the finished file gets the mode a new file would have.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, (S_ISREG(st.st_mode) ? st.st_mode : 0666) & ~mask & 07777);
  file_ = ::fdopen(fd, "w");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    fs::remove(temp_);
    throw writeError(path_, error);
  }
}

AtomicFile::~AtomicFile() {
  if (!file_) return;
  std::fclose(file_);
  if (!temp_.empty()) {
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

void AtomicFile::commit() {
  std::FILE* f = std::exchange(file_, nullptr);
  int error = 0;
  if (std::fflush(f) != 0 || std::ferror(f)) error = errno ? errno : EIO;
  if (!error && !temp_.empty() && ::fsync(::fileno(f)) != 0) error = errno;
  if (std::fclose(f) != 0 && !error) error = errno ? errno : EIO;
  if (!error && !temp_.empty() && std::rename(temp_.c_str(), path_.c_str()) != 0) error = errno;
  if (error) {
    if (!temp_.empty()) {
      std::error_code ec;
      fs::remove(temp_, ec);
    }
    throw writeError(path_, error);
  }
}

}  // namespace qf
