#pragma once
// Named buttons held by physical keys and device buttons, reported so that no press is lost: a
// press and release between two frames still shows as held for one frame, which the World turns
// into a down and an up edge.

#include <map>
#include <set>
#include <string>
#include <utility>

namespace qf::app {

class ButtonLatch {
 public:
  /// A physical input: (device id, key or button code). Device 0 is the keyboard.
  using Physical = std::pair<int, int>;

  /// The physical input went down and holds `button` ("Restart", ...). Repeats are harmless.
  void press(const std::string& button, Physical physical);
  /// The physical input went up.
  void release(Physical physical);
  /// Lets go of everything a device holds (unplugged, or the keyboard lost focus).
  void releaseDevice(int device);

  /// Once per frame: whether `button` is held or was pressed since the last call for it.
  bool latch(const std::string& button);
  /// Whether some physical input holds `button` now.
  bool held(const std::string& button) const;

 private:
  std::map<Physical, std::string> held_;
  std::set<std::string> tapped_;
};

}  // namespace qf::app
