#pragma once
// Errors raised inside component hooks. The world catches them per hook, writes them to the
// console log and goes on with the next component: the step that needed the object fails, the
// next frame runs again.

#include <stdexcept>
#include <string>

namespace qf {

/// A reference, object or component that a step needs does not exist.
class MissingReferenceError : public std::runtime_error {
 public:
  /// what = "MissingReferenceException: <what is missing>".
  explicit MissingReferenceError(const std::string& what)
      : std::runtime_error("MissingReferenceException: " + what) {}
};

/// A scene description (file or code) that cannot be built.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws MissingReferenceError naming `what` when `p` is null; returns *p otherwise.
template <class T>
T& required(T* p, const char* what) {
  if (!p) throw MissingReferenceError(what);
  return *p;
}

}  // namespace qf
