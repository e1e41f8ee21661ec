// Physics steps per second of the whole flight loop (sticks -> controller -> mixer -> rigid-body
// step) in the default scene, with and without the trace, against the same body stepped in bare
// Bullet with the same force and torque.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string>

#include "FlyingScene.h"
#include "engine/scene/World.h"
#include "game/flight/ControllerManager.h"
#include "game/flight/Dbg.h"

namespace {

using namespace qf;

using bench::flyingScene;

/// Runs frames of state.range(0) physics steps each: 1 is the worst case (every frame hook runs
/// every step), 17 is a 60 Hz frame at the scene's 1 kHz physics.
void flightLoop(benchmark::State& state, bool trace) {
  auto w = flyingScene();
  const int stepsPerFrame = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  if (trace) Dbg::setListener([&bytes](std::string_view line) { bytes += line.size() + 1; });
  const float dt = w->time().fixedDeltaTime;
  std::int64_t n = 0;
  for (auto _ : state) {
    w->runFrame(stepsPerFrame, static_cast<float>(stepsPerFrame) * dt);
    // Put the drone back up now and then, so the whole run is flight, not a drone on the ground.
    n += stepsPerFrame;
    if (n >= 5000) {
      n = 0;
      state.PauseTiming();
      bench::liftDrone(*w);
      state.ResumeTiming();
    }
  }
  Dbg::setListener({});
  const auto steps = static_cast<double>(state.iterations()) * stepsPerFrame;
  state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
  state.counters["us/step"] =
      benchmark::Counter(steps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  benchmark::DoNotOptimize(bytes);
}

void BM_FlightLoop(benchmark::State& state) {
  flightLoop(state, false);
}
void BM_FlightLoopWithTrace(benchmark::State& state) {
  flightLoop(state, true);
}

/// One box body of the drone's mass and inertia over a ground plane, pushed every step with the
/// hover lift and a small torque that flips sign every step (it wobbles in the air and never
/// lands), stepped by Bullet alone.
void BM_BareBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  btStaticPlaneShape groundShape({0, 1, 0}, 0);
  btRigidBody ground(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &groundShape));
  world.addRigidBody(&ground);
  btBoxShape box({0.125f, 0.03f, 0.125f});
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), {0, 20, 0}));
  btRigidBody::btRigidBodyConstructionInfo info(0.4f, &motion, &box, {0.0012f, 0.0015f, 0.001f});
  btRigidBody body(info);
  body.setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(&body);
  const btVector3 lift(0, 3.924f, 0);
  btVector3 torque(0.0001f, 0, -0.0002f);
  for (auto _ : state) {
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    body.applyCentralForce(basis * lift);
    body.applyTorque(basis * torque);
    world.stepSimulation(0.001f, 0, 0.001f);
    torque = -torque;
  }
  benchmark::DoNotOptimize(body.getWorldTransform().getOrigin().y());
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  world.removeRigidBody(&body);
  world.removeRigidBody(&ground);
}

/// The controller's physics step alone (sticks read, loops, MixRPM, forces handed to the body),
/// without the body being stepped: what the flight code adds on top of the physics engine.
void BM_ControllerAndMixer(benchmark::State& state) {
  auto w = flyingScene();
  auto& controller = *w->find("Drone")->component<ControllerManager>();
  for (auto _ : state) controller.physicsStep();
  benchmark::DoNotOptimize(controller.angularRatesRef);
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BareBullet);
BENCHMARK(BM_ControllerAndMixer);
BENCHMARK(BM_FlightLoop)->Arg(1)->Arg(17);
BENCHMARK(BM_FlightLoopWithTrace)->Arg(17);

}  // namespace

BENCHMARK_MAIN();
