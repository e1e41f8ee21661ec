// The engine's physics step of a scene against its bare-Bullet twin (bench/BulletTwin.h), for the
// default scene with the drone flying, with 1 000 and 10 000 extra static boxes, and with 100
// extra dynamic boxes. Each iteration runs a 60 Hz frame's worth of steps in the engine and then
// in the twin, so both see the same machine load; the counters give µs per step of each and
// their ratio. engineSteps and twinSteps are kept out of line so that callgrind can count the
// instructions of each (--toggle-collect).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "BulletTwin.h"
#include "FlyingScene.h"

namespace {

using namespace qf;
using Clock = std::chrono::steady_clock;

constexpr int kStepsPerIteration = 17;  ///< a 60 Hz frame at the scene's 1 kHz physics
constexpr int kStepsBetweenLifts = 5000;

[[gnu::noinline]] void engineSteps(World& w, int n) {
  w.runFixedSteps(n);
}
[[gnu::noinline]] void twinSteps(bench::BulletTwin& twin, int n) {
  for (int i = 0; i < n; ++i) twin.step();
}

void sceneAgainstTwin(benchmark::State& state, bench::SceneSize size) {
  auto engine = bench::flyingScene(size);
  auto twinScene = bench::flyingScene(size);
  bench::BulletTwin twin(*twinScene);
  // The first steps build the engine's Bullet objects; neither side is counted for them.
  engine->runFixedSteps(kStepsPerIteration);
  for (int i = 0; i < kStepsPerIteration; ++i) twin.step();
  double engineSeconds = 0.0;
  double twinSeconds = 0.0;
  int sinceLift = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engineSteps(*engine, kStepsPerIteration);
    const auto t1 = Clock::now();
    twinSteps(twin, kStepsPerIteration);
    const auto t2 = Clock::now();
    engineSeconds += std::chrono::duration<double>(t1 - t0).count();
    twinSeconds += std::chrono::duration<double>(t2 - t1).count();
    if ((sinceLift += kStepsPerIteration) >= kStepsBetweenLifts) {
      sinceLift = 0;
      bench::liftDrone(*engine);
      twin.liftDrone();
    }
  }
  const double steps = static_cast<double>(state.iterations()) * kStepsPerIteration;
  state.counters["engine_us/step"] = engineSeconds * 1e6 / steps;
  state.counters["twin_us/step"] = twinSeconds * 1e6 / steps;
  state.counters["ratio"] = twinSeconds > 0.0 ? engineSeconds / twinSeconds : 0.0;
  state.counters["statics"] = twin.staticCount();
  state.counters["bodies"] = twin.bodyCount();
}

void BM_SceneVsTwin_Default(benchmark::State& state) {
  sceneAgainstTwin(state, {});
}
void BM_SceneVsTwin_Statics1000(benchmark::State& state) {
  sceneAgainstTwin(state, {1000, 0});
}
void BM_SceneVsTwin_Statics10000(benchmark::State& state) {
  sceneAgainstTwin(state, {10000, 0});
}
void BM_SceneVsTwin_Bodies100(benchmark::State& state) {
  sceneAgainstTwin(state, {0, 100});
}

BENCHMARK(BM_SceneVsTwin_Default);
BENCHMARK(BM_SceneVsTwin_Statics1000);
BENCHMARK(BM_SceneVsTwin_Statics10000);
BENCHMARK(BM_SceneVsTwin_Bodies100);

}  // namespace
