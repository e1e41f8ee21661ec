#pragma once
// The game clock as components see it. Written only by the World.

#include <cstdint>

namespace qf {

struct GameTime {
  double time = 0.0;                ///< scaled game time since the run began (s)
  double unscaledTime = 0.0;        ///< real time since the run began (s)
  double fixedTime = 0.0;           ///< physics steps run so far times their length (s)
  float deltaTime = 0.f;            ///< scaled length of this frame (s); the fixed step inside physicsStep
  float unscaledDeltaTime = 0.f;    ///< real length of this frame (s)
  float fixedDeltaTime = 0.02f;     ///< length of one physics step (s), scene configuration
  float timeScale = 1.f;            ///< 0 stops physics, waits and scaled movement
  std::int64_t frameCount = 0;      ///< frames run so far
  std::int64_t fixedStepCount = 0;  ///< physics steps run so far
  bool inFixedStep = false;         ///< true while physicsStep hooks and the physics step run
};

}  // namespace qf
