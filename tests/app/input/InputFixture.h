#pragma once
// A world with the two on-screen sticks fed by DeviceInput the way the window's loop feeds it,
// and SDL's virtual joysticks standing in for pads and transmitters.

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/input/DeviceInput.h"
#include "support/TestScenes.h"

namespace qf::app::test {

constexpr float kDt = 0.05f;

inline SDL_Event keyEvent(bool down, SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.type = e.type;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  return e;
}

class InputFixture : public testing::Test {
 protected:
  void SetUp() override {
    sticks = qf::test::addSticks(world);
    world.runPendingCreation();
  }
  void press(SDL_Scancode s, SDL_Keycode k) { input.handleEvent(keyEvent(true, s, k)); }
  void release(SDL_Scancode s, SDL_Keycode k) { input.handleEvent(keyEvent(false, s, k)); }
  /// Hands SDL's queued events (hot-plug, pad buttons) to the input, as the window's loop does.
  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.handleEvent(e);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      pump();
      input.beginFrame(kDt);
      world.runFrame(1, kDt);
    }
  }
  Vector3 right() const { return RCJoystick::instance->inputVector; }
  Vector3 left() const { return RCThrottle::instance->inputVector; }

  World world;
  qf::test::Sticks sticks;
  DeviceInput input{world};
};

/// A joystick that SDL reports as plugged in until this object goes (a virtual device). It holds
/// a handle of its own, so its axes can be set before the input has seen it.
class VirtualJoystick {
 public:
  VirtualJoystick(SDL_JoystickType type, int axes, int buttons)
      : joystick_(SDL_JoystickOpen(SDL_JoystickAttachVirtual(type, axes, buttons, 0))),
        id_(SDL_JoystickInstanceID(joystick_)) {}
  ~VirtualJoystick() { unplug(); }
  VirtualJoystick(const VirtualJoystick&) = delete;
  VirtualJoystick& operator=(const VirtualJoystick&) = delete;

  std::string guid() const {
    char text[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick_), text, sizeof text);
    return text;
  }
  /// SDL applies the value at its next event pump.
  void setAxis(int axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void setButton(int button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
  void unplug() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  SDL_Joystick* joystick_;
  SDL_JoystickID id_;
};

}  // namespace qf::app::test
