// The default scene's tuning, flown through the manoeuvres a pilot flies and read back from the
// controller's trace: in stabilised mode the attitude follows its references closely once the
// sticks have been still for a moment, whatever the throttle does.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "game/flight/Dbg.h"
#include "game/input/StickDriver.h"
#include "support/FlightScene.h"
#include "support/TestScenes.h"

namespace qf {
namespace {

/// One stick-script row: from time t on the sticks hold these values.
struct Row {
  float t, rightX, rightZ, leftX, leftZ, boost = 0.f;
};

struct Manoeuvre {
  const char* name;
  float startHeight;  ///< m above the ground
  float seconds;
  std::vector<Row> rows;
};

/// Throttle stick z where lift equals weight (15 N per unit of throttle, 0.4 kg).
constexpr float kHover = -0.497f;
/// How long after a stick change the attitude must have caught up (s), and how closely (deg).
constexpr float kSettleTime = 0.6f;
constexpr float kTolerance = 3.f;

float wrapped(float deg) {
  deg = std::fmod(deg, 360.f);
  if (deg > 180.f) deg -= 360.f;
  if (deg < -180.f) deg += 360.f;
  return deg;
}

/// The eighteen values of a trace line.
std::vector<float> parseTrace(std::string_view line) {
  std::vector<float> v;
  const std::string s(line);
  const char* p = s.c_str();
  char* end = nullptr;
  for (float x = std::strtof(p, &end); end != p; x = std::strtof(p, &end)) {
    v.push_back(x);
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  return v;
}

class ManoeuvreTable : public testing::Test {
 protected:
  void SetUp() override {
    Dbg::setListener([this](std::string_view line) {
      if (!line.empty() && line[0] != 'p') trace.push_back(parseTrace(line));
    });
  }
  void TearDown() override { Dbg::setListener({}); }

  /// Flies `m` in the default scene; afterwards `trace` holds one line per physics step.
  void fly(const Manoeuvre& m) {
    world = std::make_unique<World>();
    World& w = *world;
    auto boost = std::make_shared<ScriptedInput>();
    w.input().addSource(boost);
    test::loadFlightScene(w, {0.f, m.startHeight, 0.f});
    trace.clear();  // the header and creation are not part of the flight
    StickDriver sticks(w);
    dt = w.time().fixedDeltaTime;
    const int total = static_cast<int>(std::lround(m.seconds / dt));
    std::size_t next = 0;
    for (int step = 0; step < total; ++step) {
      while (next < m.rows.size() && m.rows[next].t <= static_cast<float>(step) * dt + 1e-6f) {
        const Row& r = m.rows[next++];
        sticks.setRight(r.rightX, r.rightZ);
        sticks.setLeft(r.leftX, r.leftZ);
        boost->setAxis("Boost", r.boost);
      }
      w.runFrame(1, dt);
    }
  }

  /// Largest |roll|, |pitch|, |yaw| error (deg) once kSettleTime has passed since a stick change.
  std::array<float, 3> settledErrors(const Manoeuvre& m) const {
    std::array<float, 3> worst{};
    for (std::size_t k = 0; k < trace.size(); ++k) {
      const float t = static_cast<float>(k) * dt;
      float last = 0.f;
      for (const Row& r : m.rows) {
        if (r.t <= t + 1e-6f) last = r.t;
      }
      if (t - last < kSettleTime) continue;
      const auto& v = trace[k];
      // Trace columns: phi, theta, psi (Euler z, x, y) and their references.
      const float roll = -wrapped(v[0]), pitch = -wrapped(v[1]);
      worst[0] = std::max(worst[0], std::abs(roll - v[3]));
      worst[1] = std::max(worst[1], std::abs(pitch - v[4]));
      worst[2] = std::max(worst[2], std::abs(wrapped(v[2] - v[5])));
    }
    return worst;
  }

  ScopedLogCapture quiet;  // the scene's coin and language labels miss the first scene
  std::unique_ptr<World> world;
  std::vector<std::vector<float>> trace;
  float dt = 0.001f;
};

const std::vector<Manoeuvre> kManoeuvres = {
    // A fast climb once starved every motor to 0 RPM and the pitch ran away.
    {"climb at 0.6 and pitch 0.7", 2, 4, {{0, 0, 0, 0, 0.6f}, {1, 0, 0.7f, 0, 0.6f}}},
    {"full throttle, full roll both ways", 2, 4, {{0, 0, 0, 0, 1}, {1, 1, 0, 0, 1}, {2.5f, -1, 0, 0, 1}}},
    {"bottom throttle, full pitch both ways",
     120,
     4,
     {{0, 0, 0, 0, -1}, {1, 0, -1, 0, -1}, {2.5f, 0, 1, 0, -1}}},
    {"throttle from bottom to top while rolling",
     60,
     6,
     {{0, 0.5f, 0, 0, -1},
      {1, 0.5f, 0, 0, -0.5f},
      {2, 0.5f, 0, 0, 0.01f},
      {3, -0.5f, 0, 0, 0.5f},
      {4, -0.5f, 0, 0, 1},
      {5, -0.5f, 0, 0, -1}}},
    {"yaw spins both ways at hover",
     20,
     4,
     {{0, 0, 0, 0, kHover}, {0.5f, 0, 0, 0.85f, kHover}, {2.5f, 0, 0, -0.85f, kHover}}},
    {"yaw spin while climbing", 2, 4, {{0, 0, 0, 0, 0.3f}, {0.5f, 0, 0, 0.9f, 0.3f}}},
    {"full corner, yaw and climb", 2, 4, {{0, 0, 0, 0, 0.2f}, {0.5f, 0.7071f, 0.7071f, 0.6f, 0.2f}}},
    {"full corner, yaw and sink", 120, 4, {{0, 0, 0, 0, -0.9f}, {0.5f, -0.7071f, -0.7071f, -0.4f, -0.9f}}},
    {"boosted roll and pitch", 20, 4, {{0, 0, 0, 0, kHover}, {0.5f, 0.6f, 0.6f, 0, kHover, 1}}},
    {"stick reversals",
     20,
     5,
     {{0, 0, 0, 0, kHover},
      {0.5f, 1, 0, 0, kHover},
      {1.5f, -1, 0, 0, kHover},
      {2.5f, 0, 1, 0, kHover},
      {3.5f, 0, -1, 0, kHover},
      {4.2f, 0, 0, 0, kHover}}},
};

TEST_F(ManoeuvreTable, AttitudeFollowsItsReferencesOnceTheSticksAreStill) {
  for (const Manoeuvre& m : kManoeuvres) {
    SCOPED_TRACE(m.name);
    fly(m);
    ASSERT_EQ(trace.size(), static_cast<std::size_t>(std::lround(m.seconds / dt)));
    const auto e = settledErrors(m);
    EXPECT_LT(e[0], kTolerance) << "roll";
    EXPECT_LT(e[1], kTolerance) << "pitch";
    EXPECT_LT(e[2], kTolerance) << "yaw";
  }
}

TEST_F(ManoeuvreTable, ARollStepNearHoverSettlesQuicklyWithoutOvershoot) {
  const float stepAt = 0.5f;
  fly({"20 deg roll step", 20, 2, {{0, 0, 0, 0, kHover}, {stepAt, 2.f / 3.f, 0, 0, kHover}}});
  const auto first = static_cast<std::size_t>(std::lround(stepAt / dt));
  float peak = 0.f, settledAt = 0.f;
  for (std::size_t k = first; k < trace.size(); ++k) {
    const float roll = -wrapped(trace[k][0]);
    EXPECT_NEAR(trace[k][3], 20.f, 1e-3f);
    peak = std::max(peak, roll);
    if (std::abs(roll - 20.f) > 1.f) settledAt = static_cast<float>(k + 1 - first) * dt;
  }
  EXPECT_LT(peak, 22.f);       // overshoot below 10 %
  EXPECT_LT(settledAt, 0.5f);  // within 5 % of the step for good after this
  EXPECT_GT(peak, 19.f);       // and it did get there
}

}  // namespace
}  // namespace qf
