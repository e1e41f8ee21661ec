// The engine and wind sounds of the drone: their set-up at creation, and pitch and volume from the
// motors' power and the drone's speed, as the scene's sources and the silent backend see them.

#include "game/feedback/PropellersAudio.h"

#include <gtest/gtest.h>

#include "core/files/AssetPaths.h"
#include "core/log/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/feedback/FeedbackClips.h"

namespace qf {
namespace {

class PropellersAudioTest : public testing::Test {
 protected:
  PropellersAudioTest() {
    audio.setBackend(&silent);
    registerFeedbackClips(audio.clips());
    drone = &w.createObject("Drone");
    body = &drone->addComponent<Rigidbody>();
    body->useGravity = false;
    props = &drone->addComponent<PropellersController>();
    props->maxRPM = 1000.f;  // Pmax = 4e6: quarter and half powers are exact sums of squares
    sound = &drone->addComponent<PropellersAudio>();
    sound->m_EngineSound = "engine";
    sound->m_WindSound = "wind";
  }
  AudioSource& engine() { return *sound->m_EngineSoundSource; }
  AudioSource& wind() { return *sound->m_WindSoundSource; }

  World w;
  AudioSystem audio{w};
  SilentAudioBackend silent;
  GameObject* drone = nullptr;
  Rigidbody* body = nullptr;
  PropellersController* props = nullptr;
  PropellersAudio* sound = nullptr;
};

TEST_F(PropellersAudioTest, CreationAddsTwoLoopingPositionalSourcesAndStartsThem) {
  sound->m_AdvancedSetttings.engineDopplerLevel = 0.3f;
  sound->m_AdvancedSetttings.windDopplerLevel = 0.7f;
  body->setVelocity({0.f, 0.f, 50.f});
  w.runPendingCreation();

  const auto& parts = drone->components();
  ASSERT_EQ(parts.size(), 5u);
  EXPECT_EQ(parts[3].get(), &engine()) << "the engine source first";
  EXPECT_EQ(parts[4].get(), &wind());
  EXPECT_EQ(sound->m_Propellers.get(), props);
  EXPECT_EQ(sound->m_Rigidbody.get(), body);
  struct Expect {
    AudioSource* source;
    const char* clip;
    float doppler, minDistance, maxDistance;
  } const expects[] = {{&engine(), "engine", 0.3f, 10.f, 500.f}, {&wind(), "wind", 0.7f, 20.f, 1000.f}};
  for (const auto& e : expects) {
    SCOPED_TRACE(e.clip);
    EXPECT_EQ(e.source->clip(), e.clip);
    EXPECT_FALSE(e.source->playOnAwake());
    EXPECT_TRUE(e.source->loop());
    EXPECT_FLOAT_EQ(e.source->dopplerLevel(), e.doppler);
    EXPECT_FLOAT_EQ(e.source->spatialBlend(), 1.f);
    EXPECT_EQ(e.source->rolloffMode(), RolloffMode::Logarithmic);
    EXPECT_FLOAT_EQ(e.source->minDistance(), e.minDistance);
    EXPECT_FLOAT_EQ(e.source->maxDistance(), e.maxDistance);
    EXPECT_TRUE(e.source->isPlaying());
    EXPECT_TRUE(e.source->created());
  }
  EXPECT_LT(engine().playSerial(), wind().playSerial()) << "the engine starts first";
  // Set before anything is heard: no frame has run yet.
  EXPECT_NEAR(engine().pitch(), 0.5f, 1e-6f);
  EXPECT_NEAR(wind().pitch(), 0.4f, 1e-6f);
  EXPECT_NEAR(wind().volume(), 0.25f, 1e-6f);

  audio.publish();
  for (AudioSource* s : {&engine(), &wind()}) {
    const VoiceParams* v = silent.last().find(s->id());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->playing);
    EXPECT_EQ(v->clip, audio.clips().find(s->clip()));
    EXPECT_FLOAT_EQ(v->pitch, s->pitch());
    EXPECT_FLOAT_EQ(v->volume, s->volume());
    EXPECT_EQ(v->velocity, (Vector3{0.f, 0.f, 50.f}));
  }
}

TEST_F(PropellersAudioTest, PitchAndVolumeFollowPowerAndSpeed) {
  struct Case {
    const char* what;
    Vector4 rpm;
    float speed;
    float maxRPM, windMaxSpeedVolume;
    float enginePitch, engineVolume, windPitch, windVolume;
  } const cases[] = {
      {"at rest, motors stopped", {0, 0, 0, 0}, 0.f, 1000.f, 100.f, 0.4f, 0.f, 0.2f, 0.f},
      {"half power", {1000, 1000, 0, 0}, 0.f, 1000.f, 100.f, 1.2f, 1.f, 0.2f, 0.f},
      {"quarter power", {1000, 0, 0, 0}, 0.f, 1000.f, 100.f, 0.8f, 0.5f, 0.2f, 0.f},
      {"full power", {1000, 1000, 1000, 1000}, 0.f, 1000.f, 100.f, 2.f, 1.f, 0.2f, 0.f},
      {"50 m/s", {0, 0, 0, 0}, 50.f, 1000.f, 100.f, 0.5f, 0.f, 0.4f, 0.25f},
      {"50 m/s at half power", {1000, 1000, 0, 0}, 50.f, 1000.f, 100.f, 1.3f, 1.f, 0.4f, 0.25f},
      {"200 m/s", {0, 0, 0, 0}, 200.f, 1000.f, 100.f, 0.8f, 0.f, 1.f, 0.5f},
      {"no maximum power", {500, 0, 0, 0}, 50.f, 0.f, 100.f, 0.5f, 0.f, 0.4f, 0.25f},
      {"no full-volume speed", {0, 0, 0, 0}, 50.f, 1000.f, 0.f, 0.5f, 0.f, 0.4f, 0.f},
  };
  w.runPendingCreation();
  for (const auto& c : cases) {
    props->maxRPM = c.maxRPM;
    props->RPM = c.rpm;
    sound->m_WindMaxSpeedVolume = c.windMaxSpeedVolume;
    body->setVelocity(Vector3{0.6f, 0.f, 0.8f} * c.speed);
    w.runFrame(0, 1.f / 60.f);
    EXPECT_NEAR(engine().pitch(), c.enginePitch, 1e-5f) << c.what;
    EXPECT_NEAR(engine().volume(), c.engineVolume, 1e-6f) << c.what;
    EXPECT_NEAR(wind().pitch(), c.windPitch, 1e-5f) << c.what;
    EXPECT_NEAR(wind().volume(), c.windVolume, 1e-6f) << c.what;
  }
}

TEST_F(PropellersAudioTest, MasterVolumesMoveAndScale) {
  sound->m_AdvancedSetttings.engineMasterVolume = 0.25f;  // full volume from a quarter of the power
  sound->m_AdvancedSetttings.windMasterVolume = 0.8f;
  w.runPendingCreation();
  props->RPM = {500, 0, 0, 0};  // a sixteenth of the power
  body->setVelocity({0.f, 0.f, 50.f});
  w.runFrame(0, 1.f / 60.f);
  EXPECT_NEAR(engine().volume(), 0.25f, 1e-6f);
  EXPECT_NEAR(wind().volume(), 0.4f, 1e-6f);
  props->RPM = {1000, 0, 0, 0};
  w.runFrame(0, 1.f / 60.f);
  EXPECT_NEAR(engine().volume(), 1.f, 1e-6f);
}

TEST(PropellersAudioRatio, ZeroDivisorAndClamping) {
  struct Case {
    float x, b, r;
  } const cases[] = {{0.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, {1.f, 4.f, 0.25f}, {8.f, 4.f, 1.f}, {-1.f, 4.f, 0.f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(PropellersAudio::ratio(c.x, c.b), c.r) << c.x << " / " << c.b;
}

TEST(PropellersAudioMissingParts, EachFrameFailsWithTheMissingObjectError) {
  World w;
  GameObject& o = w.createObject("Drone");
  o.addComponent<Rigidbody>();
  auto& sound = o.addComponent<PropellersAudio>();
  ScopedLogCapture log;
  w.runPendingCreation();
  const std::string error =
      "MissingReferenceException: PropellersAudio: the drone has no PropellersController";
  EXPECT_EQ(log.sink().count(LogLevel::Error, error), 1);
  EXPECT_FALSE(sound.m_EngineSoundSource->isPlaying()) << "the failed step starts nothing";
  w.runFrame(0, 1.f / 60.f);
  w.runFrame(0, 1.f / 60.f);
  EXPECT_EQ(log.sink().count(LogLevel::Error, error), 3);
}

TEST(PropellersAudioScene, TheFlightSceneDroneSoundsWithTheRegisteredClips) {
  World w;
  AudioSystem audio(w);
  SilentAudioBackend silent;
  audio.setBackend(&silent);
  registerFeedbackClips(audio.clips());
  registerGameComponents(w.registry());
  ScopedLogCapture log;
  w.registerScene("Flight",
                  [](World& world) { buildSceneFile(world, assetsDir() / "scenes" / "Flight.json"); });
  w.loadSceneNow("Flight");
  w.runFrame(1, 1.f / 60.f);
  audio.publish();
  GameObject* drone = w.find("Drone");
  ASSERT_NE(drone, nullptr);
  auto* sound = drone->component<PropellersAudio>();
  ASSERT_NE(sound, nullptr);
  for (const AudioSource* s : {sound->m_EngineSoundSource.get(), sound->m_WindSoundSource.get()}) {
    ASSERT_NE(s, nullptr);
    const VoiceParams* v = silent.last().find(s->id());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->playing);
    EXPECT_NE(v->clip, nullptr) << s->clip();
  }
  EXPECT_EQ(sound->m_EngineSoundSource->clip(), kEngineClip);
  EXPECT_EQ(sound->m_WindSoundSource->clip(), kWindClip);
  for (const auto& e : log.sink().entries) {
    EXPECT_EQ(e.line.find("Audio"), std::string::npos) << e.line;
  }
}

}  // namespace
}  // namespace qf
