#pragma once
// Turns the window's mouse and touch input into the interface's pointer events: window
// coordinates (top-left origin, y down) become screen pixels (lower-left origin, y up), the left
// mouse button is pointer 0, and each finger gets a small id of its own (1..99; the stick driver's
// virtual fingers use 101 and 102) so that two fingers fly both sticks.

#include <cstdint>
#include <map>

#include "core/math/Vector2.h"

namespace qf {
class UiSystem;
}

namespace qf::app {

class PointerRouter {
 public:
  explicit PointerRouter(UiSystem& ui) : ui_(ui) {}

  /// Window size in window coordinates and in pixels (they differ on high-density screens).
  void setWindowSize(Vector2 windowSize, Vector2 pixelSize);

  /// Left mouse button, at window coordinates.
  void mouseDown(Vector2 window);
  /// Mouse moved; forwarded only while the button is held on the interface.
  void mouseMove(Vector2 window);
  void mouseUp(Vector2 window);

  /// A finger, at coordinates normalised to the window (0..1 from the top-left corner).
  void fingerDown(std::int64_t fingerId, Vector2 normalized);
  void fingerMove(std::int64_t fingerId, Vector2 normalized);
  void fingerUp(std::int64_t fingerId, Vector2 normalized);

  /// Lets go of every pointer at its last position (the window lost focus).
  void releaseAll();

  /// Screen pixels (lower-left origin) of a point in window coordinates.
  Vector2 toScreen(Vector2 window) const;
  /// Pointer id a finger currently uses, or -1.
  int pointerOf(std::int64_t fingerId) const;

  static constexpr int kMousePointer = 0;
  static constexpr int kMaxFingerPointer = 99;

 private:
  Vector2 fingerToWindow(Vector2 normalized) const { return normalized.scaled(windowSize_); }
  int allocateFinger() const;

  UiSystem& ui_;
  Vector2 windowSize_{800.f, 480.f};
  Vector2 pixelSize_{800.f, 480.f};
  bool mouseHeld_ = false;
  Vector2 lastMouse_;
  struct Finger {
    int pointer = 0;
    Vector2 last;  ///< screen pixels
  };
  std::map<std::int64_t, Finger> fingers_;
};

}  // namespace qf::app
