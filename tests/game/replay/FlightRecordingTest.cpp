// The recording file: what is written reads back the same, and a file whose checksum is right but
// whose numbers a replay cannot wait on is refused.

#include "game/replay/FlightRecording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qf {
namespace {

FlightRecording sample() {
  FlightRecording r;
  r.header.scene = "Flight";
  r.header.sceneHash = "0123456789abcdef";
  r.header.build = "test build";
  r.header.fixedDeltaTime = 0.001f;
  r.header.overrides = {{"ControllerManager", "tiltAngle", "20"}};
  r.header.prefs = {{"a", std::int32_t{-3}}, {"b", 0.1f}, {"c", std::string("text \"quoted\"")}};
  RecordedFrame f;
  f.steps = 16;
  f.values = {1.f / 60.f, 1.f / 60.f, 0.25f, -0.5f, 0.f, -0.47f, 0.f, 0.f, 1.f};
  r.frames = {f, f};
  f.buttons = 0b101;
  f.values[2] = -0.f;  // a sign change is a change
  r.frames.push_back(f);
  return r;
}

TEST(FlightRecording, ReadsBackWhatWasWritten) {
  const FlightRecording r = sample();
  const FlightRecording back = decodeRecording(encodeRecording(r), "r");
  EXPECT_EQ(back.frames, r.frames);
  EXPECT_TRUE(std::signbit(back.frames[2].values[2]));
  EXPECT_EQ(back.header.scene, "Flight");
  EXPECT_EQ(back.header.fixedDeltaTime, 0.001f);
  ASSERT_EQ(back.header.overrides.size(), 1u);
  EXPECT_EQ(back.header.overrides[0].value, "20");
  ASSERT_EQ(back.header.prefs.size(), 3u);
  EXPECT_EQ(std::get<std::int32_t>(back.header.prefs[0].value), -3);
  EXPECT_EQ(std::get<float>(back.header.prefs[1].value), 0.1f);
  EXPECT_EQ(std::get<std::string>(back.header.prefs[2].value), "text \"quoted\"");
}

TEST(FlightRecording, RefusesFramesAReplayCannotRun) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -0.5f}) {
    FlightRecording r = sample();
    r.frames[1].values[0] = bad;  // a real length
    EXPECT_THROW(decodeRecording(encodeRecording(r), "r"), RecordingError) << bad;
  }
}

}  // namespace
}  // namespace qf
