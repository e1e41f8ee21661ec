#pragma once
// Stand-in for the window's input devices until src/app/input/DeviceInput.h exists: the same
// calls, doing nothing, so the main loop is written against the real interface.

#include <SDL.h>

namespace qf {
class World;
}

namespace qf::app {

class DeviceInput {
 public:
  /// Binds to the world's input.
  explicit DeviceInput(World&) {}
  /// Every SDL event of the window.
  void handleEvent(const SDL_Event&) {}
  /// Once per frame before World::frame, with the frame's real length (s).
  void beginFrame(float) {}
  /// Inside the ImGui frame, after the HUD.
  void drawOverlay() {}
  /// Whether a screen of its own (calibration) has the keyboard.
  bool capturesKeyboard() const { return false; }
};

}  // namespace qf::app
