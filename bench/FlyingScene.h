#pragma once
// The default scene as the benchmarks fly it: started like a run, the drone 20 m up at hover
// throttle, turning slowly and pitching a little, optionally with extra static boxes and extra
// dynamic boxes resting on the ground away from the drone.

#include <memory>

#include "engine/scene/World.h"

namespace qf::bench {

struct SceneSize {
  int extraStatics = 0;  ///< static 1 m boxes on a grid around the drone's hover point
  int extraBodies = 0;   ///< 0.5 m boxes with a Rigidbody, resting on the ground
};

/// A new world running the flying default scene.
std::unique_ptr<World> flyingScene(SceneSize size = {});

/// Puts the drone back 20 m up at rest (the benchmarks do so now and then, outside the timing).
void liftDrone(World& world);

}  // namespace qf::bench
