#pragma once
// Clips by name, as scenes and components refer to them ("engine", "wind"). Registering a name
// again replaces the clip for later lookups; a clip already handed out stays alive with its users.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace qf {

class ClipLibrary {
 public:
  /// Registers (or replaces) the clip called `name`.
  void add(const std::string& name, AudioClip clip);
  /// The clip called `name`, or nullptr.
  std::shared_ptr<const AudioClip> find(const std::string& name) const;
  bool has(const std::string& name) const { return clips_.count(name) > 0; }
  /// Registered names, sorted.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace qf
