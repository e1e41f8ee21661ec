#include "app/platform/PointerRouter.h"

#include "engine/ui/UiSystem.h"

namespace qf::app {

void PointerRouter::setWindowSize(Vector2 windowSize, Vector2 pixelSize) {
  if (windowSize.x > 0.f && windowSize.y > 0.f) windowSize_ = windowSize;
  if (pixelSize.x > 0.f && pixelSize.y > 0.f) pixelSize_ = pixelSize;
}

Vector2 PointerRouter::toScreen(Vector2 window) const {
  const float sx = pixelSize_.x / windowSize_.x;
  const float sy = pixelSize_.y / windowSize_.y;
  return {window.x * sx, pixelSize_.y - window.y * sy};
}

void PointerRouter::mouseDown(Vector2 window) {
  if (mouseHeld_) return;
  lastMouse_ = toScreen(window);
  // Only a press that lands on an element starts a drag; presses on empty screen are dropped.
  mouseHeld_ = ui_.pointerDown(kMousePointer, lastMouse_) != nullptr;
}

void PointerRouter::mouseMove(Vector2 window) {
  if (!mouseHeld_) return;
  lastMouse_ = toScreen(window);
  ui_.pointerMove(kMousePointer, lastMouse_);
}

void PointerRouter::mouseUp(Vector2 window) {
  if (!mouseHeld_) return;
  mouseHeld_ = false;
  lastMouse_ = toScreen(window);
  ui_.pointerUp(kMousePointer, lastMouse_);
}

int PointerRouter::allocateFinger() const {
  for (int id = 1; id <= kMaxFingerPointer; ++id) {
    bool used = false;
    for (const auto& [finger, f] : fingers_) used = used || f.pointer == id;
    if (!used) return id;
  }
  return -1;
}

int PointerRouter::pointerOf(std::int64_t fingerId) const {
  auto it = fingers_.find(fingerId);
  return it == fingers_.end() ? -1 : it->second.pointer;
}

void PointerRouter::fingerDown(std::int64_t fingerId, Vector2 normalized) {
  if (fingers_.count(fingerId)) return;
  const int pointer = allocateFinger();
  if (pointer < 0) return;
  const Vector2 screen = toScreen(fingerToWindow(normalized));
  if (ui_.pointerDown(pointer, screen)) fingers_[fingerId] = {pointer, screen};
}

void PointerRouter::fingerMove(std::int64_t fingerId, Vector2 normalized) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) return;
  it->second.last = toScreen(fingerToWindow(normalized));
  ui_.pointerMove(it->second.pointer, it->second.last);
}

void PointerRouter::fingerUp(std::int64_t fingerId, Vector2 normalized) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) return;
  const int pointer = it->second.pointer;
  fingers_.erase(it);
  ui_.pointerUp(pointer, toScreen(fingerToWindow(normalized)));
}

void PointerRouter::releaseAll() {
  if (mouseHeld_) {
    mouseHeld_ = false;
    ui_.pointerUp(kMousePointer, lastMouse_);
  }
  const auto fingers = std::move(fingers_);
  fingers_.clear();
  for (const auto& [id, f] : fingers) ui_.pointerUp(f.pointer, f.last);
}

}  // namespace qf::app
