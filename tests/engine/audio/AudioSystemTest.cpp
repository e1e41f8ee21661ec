// A world's audio as the silent backend receives it: sources added at any time, their values as
// set, the listener's pose, velocities, clip names, and sources that come and go.

#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

class AudioSystemTest : public testing::Test {
 protected:
  AudioSystemTest() {
    audio.setBackend(&silent);
    AudioClip c;
    c.samples.assign(4800, 0.1f);  // 0.1 s
    audio.clips().add("beep", c);
  }
  /// One frame of `dt` seconds, then the publish the front end does after it.
  void frame(float dt = 1.f / 60.f) {
    w.runFrame(0, dt);
    audio.publish();
  }
  const VoiceParams& published(const AudioSource& s) {
    const VoiceParams* v = silent.last().find(s.id());
    if (!v) throw std::runtime_error("source not published");
    return *v;
  }

  World w;
  AudioSystem audio{w};
  SilentAudioBackend silent;
};

TEST_F(AudioSystemTest, SourceAddedAtRuntimeKeepsWhatWasSetBeforeItsCreation) {
  GameObject& o = w.createObject("Speaker");
  frame();
  AudioSource& s = o.addComponent<AudioSource>();
  s.setClip("beep");
  s.setPlayOnAwake(false);
  s.setLoop(true);
  s.setDopplerLevel(0.3f);
  s.setSpatialBlend(1.f);
  s.setRolloffMode(RolloffMode::Linear);
  s.setMinDistance(10.f);
  s.setMaxDistance(500.f);
  s.setPitch(5.f);  // beyond what the mixer plays; still read back as set
  s.setVolume(0.4f);
  s.play();
  EXPECT_FALSE(s.created());
  EXPECT_FLOAT_EQ(s.pitch(), 5.f);
  frame();
  ASSERT_TRUE(s.created());
  const VoiceParams& v = published(s);
  EXPECT_EQ(v.clip, audio.clips().find("beep"));
  EXPECT_TRUE(v.playing);
  EXPECT_TRUE(v.loop);
  EXPECT_FLOAT_EQ(v.dopplerLevel, 0.3f);
  EXPECT_FLOAT_EQ(v.spatialBlend, 1.f);
  EXPECT_EQ(v.rolloffMode, RolloffMode::Linear);
  EXPECT_FLOAT_EQ(v.minDistance, 10.f);
  EXPECT_FLOAT_EQ(v.maxDistance, 500.f);
  EXPECT_FLOAT_EQ(v.pitch, 5.f);
  EXPECT_FLOAT_EQ(v.volume, 0.4f);
  EXPECT_EQ(v.playSerial, s.playSerial());
}

TEST_F(AudioSystemTest, PlayOnAwakeStartsAtCreationOnly) {
  GameObject& o = w.createObject("Speakers");
  AudioSource& awake = o.addComponent<AudioSource>();
  AudioSource& quiet = o.addComponent<AudioSource>();
  awake.setClip("beep");
  awake.setLoop(true);
  quiet.setClip("beep");
  quiet.setPlayOnAwake(false);
  EXPECT_FALSE(awake.isPlaying()) << "nothing plays before creation";
  frame();
  EXPECT_TRUE(awake.isPlaying());
  EXPECT_TRUE(published(awake).playing);
  EXPECT_FALSE(quiet.isPlaying());
  EXPECT_FALSE(published(quiet).playing);
  awake.stop();
  frame();
  EXPECT_FALSE(published(awake).playing);
}

TEST_F(AudioSystemTest, OneShotEndsAfterItsLengthAtItsPitch) {
  GameObject& o = w.createObject("Speaker");
  AudioSource& s = o.addComponent<AudioSource>();
  s.setClip("beep");
  s.setPitch(2.f);  // 0.1 s of clip lasts 0.05 s
  frame(0.02f);
  frame(0.02f);
  EXPECT_TRUE(s.isPlaying());
  frame(0.02f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(published(s).playing);
}

TEST_F(AudioSystemTest, ListenerIsTheExplicitListenerElseTheActiveCamera) {
  frame();
  EXPECT_EQ(silent.last().listener.position, Vector3{});
  EXPECT_EQ(silent.last().listener.right, (Vector3{1.f, 0.f, 0.f}));

  GameObject& cam = w.createObject("Camera");
  cam.addComponent<Camera>();
  cam.transform().setPosition({1.f, 2.f, 3.f});
  cam.transform().setEulerAngles({0.f, 90.f, 0.f});  // nose right: its right axis points to -z
  frame();
  const ListenerParams& l = silent.last().listener;
  EXPECT_EQ(l.position, (Vector3{1.f, 2.f, 3.f}));
  EXPECT_NEAR(l.right.x, 0.f, 1e-6f);
  EXPECT_NEAR(l.right.z, -1.f, 1e-6f);
  EXPECT_NEAR(l.forward.x, 1.f, 1e-6f);

  GameObject& ear = w.createObject("Ear");
  ear.addComponent<AudioListener>();
  ear.transform().setPosition({-5.f, 0.f, 0.f});
  frame();
  EXPECT_EQ(silent.last().listener.position, (Vector3{-5.f, 0.f, 0.f}));
  ear.setActive(false);
  frame();
  EXPECT_EQ(silent.last().listener.position, (Vector3{1.f, 2.f, 3.f}));
}

TEST_F(AudioSystemTest, VelocitiesFromTheBodyOrTheMovement) {
  GameObject& flyer = w.createObject("Flyer");
  auto& body = flyer.addComponent<Rigidbody>();
  AudioSource& onBody = flyer.addComponent<AudioSource>();
  GameObject& child = w.createObject("Child", &flyer.transform());
  AudioSource& onChild = child.addComponent<AudioSource>();
  GameObject& walker = w.createObject("Walker");
  AudioSource& moved = walker.addComponent<AudioSource>();
  frame(0.1f);
  EXPECT_EQ(published(moved).velocity, Vector3{}) << "no movement known yet";
  body.setVelocity({0.f, 0.f, 12.f});
  walker.transform().setPosition({1.f, 0.f, 0.f});
  frame(0.1f);
  EXPECT_EQ(published(onBody).velocity, (Vector3{0.f, 0.f, 12.f}));
  EXPECT_EQ(published(onChild).velocity, (Vector3{0.f, 0.f, 12.f})) << "the parent's body carries it";
  EXPECT_NEAR(published(moved).velocity.x, 10.f, 1e-4f);
  walker.transform().setPosition({1001.f, 0.f, 0.f});
  frame(0.1f);
  EXPECT_EQ(published(moved).velocity, Vector3{}) << "a jump is not a movement";
}

TEST_F(AudioSystemTest, UnknownClipIsReportedOncePerName) {
  ScopedLogCapture log;
  GameObject& o = w.createObject("Speaker");
  AudioSource& s = o.addComponent<AudioSource>();
  s.setClip("missing");
  frame();
  frame();
  EXPECT_EQ(log.sink().count(LogLevel::Error, "AudioSource on \"Speaker\": no clip named \"missing\""), 1);
  EXPECT_EQ(published(s).clip, nullptr);
  audio.clips().add("missing", AudioClip{48000, {0.f, 0.f}});
  s.setClip("beep");
  frame();
  EXPECT_EQ(published(s).clip, audio.clips().find("beep"));
}

TEST_F(AudioSystemTest, DestroyedAndDisabledSourcesGoQuiet) {
  GameObject& a = w.createObject("A");
  GameObject& b = w.createObject("B");
  AudioSource& sa = a.addComponent<AudioSource>();
  AudioSource& sb = b.addComponent<AudioSource>();
  sa.setClip("beep");
  sb.setClip("beep");
  sb.setLoop(true);
  frame();
  const int slotA = published(sa).slot;
  const std::uint64_t idA = sa.id();
  w.destroy(a);
  frame();
  EXPECT_EQ(silent.last().find(idA), nullptr);
  EXPECT_EQ(audio.sourceCount(), 1);
  GameObject& c = w.createObject("C");
  AudioSource& sc = c.addComponent<AudioSource>();
  frame();
  EXPECT_EQ(published(sc).slot, slotA) << "the freed slot is reused";
  sb.enabled = false;
  frame();
  EXPECT_FALSE(published(sb).playing);
  EXPECT_TRUE(sb.isPlaying()) << "disabling silences without stopping";
}

TEST(AudioSystemLifetime, TakesUpSourcesCreatedBeforeItAndLetsThemGo) {
  World w;
  GameObject& o = w.createObject("Speaker");
  AudioSource& s = o.addComponent<AudioSource>();
  w.runPendingCreation();
  {
    AudioSystem audio(w);
    EXPECT_EQ(AudioSystem::of(w), &audio);
    EXPECT_EQ(audio.sourceCount(), 1);
    EXPECT_THROW(AudioSystem second(w), std::logic_error);
  }
  EXPECT_EQ(AudioSystem::of(w), nullptr);
  s.setPitch(1.5f);  // a source without a system still takes values
  w.destroy(o);
}

}  // namespace
}  // namespace qf
