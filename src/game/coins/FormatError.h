#pragma once
// The error of a stored text that does not have the form it must have (a scrambled value that
// decodes to no number, a separator that cannot cut text). Hooks and tasks that meet it stop and
// the world writes it to the console log.

#include <stdexcept>
#include <string>

namespace qf {

class FormatError : public std::runtime_error {
 public:
  /// what = "FormatException: <what is wrong>".
  explicit FormatError(const std::string& what) : std::runtime_error("FormatException: " + what) {}
};

}  // namespace qf
