#pragma once
// Small scenes built in code for tests: sticks on a canvas and a drone with its flight parts.

#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/GameComponents.h"
#include "game/flight/ControllerManager.h"
#include "game/flight/PropellersController.h"
#include "game/input/RCJoystick.h"
#include "game/input/RCThrottle.h"

namespace qf::test {

/// A 200 x 200 stick background with pivot at its lower-right corner and a centred knob.
template <class Stick>
Stick& addStick(World& w, Transform& canvas, const char* name, Vector2 anchor, Vector2 position) {
  GameObject& bg = w.createObject(name, &canvas);
  auto& rect = bg.addComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = {1.f, 0.f};
  rect.anchoredPosition = position;
  rect.sizeDelta = {200.f, 200.f};
  bg.addComponent<Image>();
  GameObject& knob = w.createObject("Knob", &bg.transform());
  auto& k = knob.addComponent<RectTransform>();
  k.sizeDelta = {80.f, 80.f};
  knob.addComponent<Image>();
  return bg.addComponent<Stick>();
}

struct Sticks {
  RCJoystick* right = nullptr;
  RCThrottle* left = nullptr;
};

/// Canvas of 800 x 480 with the throttle stick at (40..240, 40..240) and the right stick at
/// (560..760, 40..240), screen pixels.
inline Sticks addSticks(World& w) {
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>();
  Sticks s;
  s.left = &addStick<RCThrottle>(w, canvas.transform(), "LeftStick", {0.f, 0.f}, {240.f, 40.f});
  s.right = &addStick<RCJoystick>(w, canvas.transform(), "RightStick", {1.f, 0.f}, {-40.f, 40.f});
  return s;
}

/// Screen point over a stick background for the stick value (x, z).
inline Vector2 stickPoint(const Component& stick, float x, float z) {
  const auto& bg = *stick.component<RectTransform>();
  const Vector2 local{(x - 1.f) * 0.5f * bg.size().x, (z + 1.f) * 0.5f * bg.size().y};
  return (bg.canvasPivot() + local) * bg.scaleFactor();
}

/// Presses at the stick's centre, drags to (x, z) and keeps holding.
inline void hold(World& w, int pointer, const Component& stick, float x, float z) {
  w.ui().pointerDown(pointer, stickPoint(stick, 0.f, 0.f));
  w.ui().pointerMove(pointer, stickPoint(stick, x, z));
}

struct Drone {
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  PropellersController* props = nullptr;
  ControllerManager* controller = nullptr;
};

/// A drone with the default scene's controller values, without gravity-free tricks.
inline Drone addDrone(World& w, Vector3 position = {0.f, 10.f, 0.f}) {
  Drone d;
  d.object = &w.createObject("Drone");
  d.object->setTag("Player");
  d.object->transform().setPosition(position);
  d.body = &d.object->addComponent<Rigidbody>();
  d.body->setMass(0.4f);
  d.body->drag = 0.5f;
  d.props = &d.object->addComponent<PropellersController>();
  d.controller = &d.object->addComponent<ControllerManager>();
  auto& c = *d.controller;
  c.tiltAngle = 30.f;
  c.rollSensitivity = c.pitchSensitivity = 200.f;
  c.yawSensitivity = 120.f;
  c.tiltAngleKp = 12.f;
  c.yawAngleKp = 60.f;
  c.tiltRateKp = 45.f;
  c.yawRateKp = 200.f;
  c.verticalSpeedSensitivity = 3.f;
  c.heightSensitivity = 1500.f;
  c.verticalSpeedKp = 0.4f;
  return d;
}

/// Runs `steps` physics steps, one frame per step.
inline void stepFrames(World& w, int steps) {
  for (int i = 0; i < steps; ++i) w.runFrame(1, w.time().fixedDeltaTime);
}

}  // namespace qf::test
