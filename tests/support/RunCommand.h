#pragma once
// Runs a command line through the shell for end-to-end tests of the programs.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace qf::test {

struct CommandResult {
  int status = -1;  ///< exit status
  std::string out;  ///< what it wrote to stdout
};

/// Runs `command` (stderr goes where the command line sends it) and collects stdout.
inline CommandResult runCommand(const std::string& command) {
  CommandResult r;
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace qf::test
