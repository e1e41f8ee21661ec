// The cost of the game's sound: the mixer rendering the flight scene's two sources and larger
// sets, the per-frame publish, and (when built with the desktop game) a real run through SDL's
// audio device, measuring the callback's share of each second of audio and its underruns.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "core/files/AssetPaths.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/feedback/FeedbackClips.h"
#include "game/input/StickDriver.h"

#ifdef QUADFLIGHT_BENCH_SDL_AUDIO
#include "app/audio/SdlAudioOutput.h"
#endif

namespace {

using namespace qf;

constexpr int kRate = 48000;
constexpr int kBlock = 512;

/// The flight scene with its audio: the drone 20 m up at hover, the mixer as backend.
struct AudibleFlight {
  AudibleFlight() : audio(world) {
    registerFeedbackClips(audio.clips(), kRate);
    audio.setBackend(&mixer);
    registerGameComponents(world.registry());
    world.registerScene("Flight", [](World& w) {
      buildSceneFile(w, assetsDir() / "scenes" / "Flight.json", [](GameObject& o) {
        if (o.name() == "Drone") o.transform().setPosition({0.f, 20.f, 0.f});
      });
    });
    world.loadSceneNow("Flight");
    StickDriver sticks(world);
    sticks.setLeft(0.1f, -0.2352f);
    sticks.setRight(0.05f, 0.05f);
  }
  /// One 60 Hz frame of the game and its publish.
  void frame() {
    world.runFrame(17, 17 * world.time().fixedDeltaTime);
    audio.publish();
  }
  World world;
  AudioSystem audio;
  AudioMixer mixer{kRate};
};

/// Counters in terms of audio time: how many seconds of audio one second of CPU renders, and the
/// CPU share of each second of audio.
void reportAudioTime(benchmark::State& state, double audioSecondsPerIteration) {
  const double audio = audioSecondsPerIteration * static_cast<double>(state.iterations());
  state.counters["x_realtime"] = benchmark::Counter(audio, benchmark::Counter::kIsRate);
  state.counters["cpu_per_audio_s"] =
      benchmark::Counter(audio, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The flight scene's two sources (engine and wind on the drone), heard from the origin; the
/// drone keeps flying, so distance, pan and doppler change every frame as in the game.
void BM_MixFlightScene(benchmark::State& state) {
  AudibleFlight f;
  std::vector<float> out(2 * kBlock);
  int blocks = 0;
  for (auto _ : state) {
    // A frame's publish every 1/60 s of audio, as the game does.
    if (blocks++ % 2 == 0) {
      state.PauseTiming();
      f.frame();
      state.ResumeTiming();
    }
    f.mixer.render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  reportAudioTime(state, static_cast<double>(kBlock) / kRate);
}

/// `range(0)` looping positional sources spread around a moving listener.
void BM_MixSources(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  AudioSystem audio(world);
  registerFeedbackClips(audio.clips(), kRate);
  AudioMixer mixer(kRate);
  audio.setBackend(&mixer);
  std::vector<GameObject*> objects;
  for (int i = 0; i < n; ++i) {
    GameObject& o = world.createObject("Source");
    o.transform().setPosition(
        {static_cast<float>(i % 8) * 10.f - 35.f, 2.f, static_cast<float>(i / 8) * 15.f});
    auto& s = o.addComponent<AudioSource>();
    s.setClip(i % 2 ? kWindClip : kEngineClip);
    s.setLoop(true);
    s.setSpatialBlend(1.f);
    s.setMinDistance(5.f);
    s.setPitch(0.5f + 0.1f * static_cast<float>(i % 10));
    objects.push_back(&o);
  }
  world.runPendingCreation();
  std::vector<float> out(2 * kBlock);
  int blocks = 0;
  for (auto _ : state) {
    if (blocks++ % 2 == 0) {
      state.PauseTiming();
      for (GameObject* o : objects)
        o->transform().setPosition(o->transform().position() + Vector3{0.f, 0.f, 0.3f});
      world.runFrame(0, 1.f / 60.f);
      audio.publish();
      state.ResumeTiming();
    }
    mixer.render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  reportAudioTime(state, static_cast<double>(kBlock) / kRate);
}

/// The main thread's share: gathering the flight scene's sources and handing them to the mixer.
void BM_PublishFlightScene(benchmark::State& state) {
  AudibleFlight f;
  for (auto _ : state) f.audio.publish();
  state.counters["publishes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_MixFlightScene);
BENCHMARK(BM_MixSources)->Arg(2)->Arg(16)->Arg(64);
BENCHMARK(BM_PublishFlightScene);

#ifdef QUADFLIGHT_BENCH_SDL_AUDIO
/// Three seconds of the flight scene played through SDL's device (the dummy driver unless
/// SDL_AUDIODRIVER names another), the main thread running the game at 60 Hz meanwhile. Wall
/// time is the run's own; the counters are the output's measurements.
void BM_SdlDeviceRun(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  for (auto _ : state) {
    AudibleFlight f;
    app::SdlAudioOutput output(f.mixer);
    if (!output.open()) {
      state.SkipWithError("no audio device");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    auto next = start;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
      f.frame();
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    const auto s = output.stats();
    output.close();
    state.SetLabel(std::string("driver ") +
                   (std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "?"));
    state.counters["callbacks"] = static_cast<double>(s.callbacks);
    state.counters["audio_s"] = s.audioSeconds;
    state.counters["load_pct"] = 100.0 * s.load();
    state.counters["max_callback_us"] = s.maxCallbackSeconds * 1e6;
    state.counters["overlong"] = static_cast<double>(s.overlongCallbacks);
    state.counters["late"] = static_cast<double>(s.lateCallbacks);
    state.counters["lock_misses"] = static_cast<double>(f.mixer.stats().lockMisses);
  }
}
BENCHMARK(BM_SdlDeviceRun)->Iterations(1)->Unit(benchmark::kSecond);
#endif

}  // namespace
