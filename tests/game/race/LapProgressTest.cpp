// The rules of a lap: gates in order and forward, what a miss, a backwards pass or a second pass
// does, and the lap's length in physics steps.

#include "game/race/LapProgress.h"

#include <gtest/gtest.h>

#include <vector>

namespace qf {
namespace {

struct Crossing {
  int gate;
  bool forward;
};

struct Case {
  const char* what;
  std::vector<Crossing> crossings;  ///< after leaving the start at step 100, one per 10 steps
  int nextGate;                     ///< expected afterwards (-1: the lap finished)
  bool missed;
  int gatesPassed;
};

TEST(LapProgress, GatesCountInOrderAndForwardOnly) {
  const Case cases[] = {
      {"in order", {{0, true}, {1, true}, {2, true}}, -1, false, 3},
      {"skipped gate", {{0, true}, {2, true}}, 1, true, 1},
      {"skipped gate, then flown", {{0, true}, {2, true}, {1, true}}, 2, false, 2},
      {"backwards pass", {{0, true}, {1, false}}, 1, false, 1},
      {"backwards through the first", {{0, false}}, 0, false, 0},
      {"re-pass of a counted gate", {{0, true}, {0, true}, {0, false}}, 1, false, 1},
      {"last gate first", {{2, true}}, 0, true, 0},
      {"gate out of range", {{7, true}, {-1, true}}, 0, false, 0},
  };
  for (const auto& c : cases) {
    LapProgress lap(3);
    lap.leaveStart(100);
    std::int64_t step = 100;
    for (const auto& x : c.crossings) lap.crossGate(x.gate, x.forward, step += 10);
    if (c.nextGate < 0) {
      EXPECT_EQ(lap.state(), LapProgress::State::Waiting) << c.what;
      ASSERT_EQ(lap.laps().size(), 1u) << c.what;
    } else {
      EXPECT_EQ(lap.state(), LapProgress::State::Racing) << c.what;
      EXPECT_EQ(lap.nextGate(), c.nextGate) << c.what;
      EXPECT_TRUE(lap.laps().empty()) << c.what;
    }
    EXPECT_EQ(lap.missed(), c.missed) << c.what;
    EXPECT_EQ(lap.gatesPassed(), c.gatesPassed) << c.what;
  }
}

TEST(LapProgress, LapLastsFromLeavingTheStartToTheLastGate) {
  LapProgress lap(2);
  EXPECT_EQ(lap.crossGate(0, true, 5), LapProgress::Pass::Ignored);  // no lap before leaving the start
  lap.leaveStart(1000);
  EXPECT_EQ(lap.lapSteps(1234), 234);
  EXPECT_EQ(lap.crossGate(0, true, 1500), LapProgress::Pass::Counted);
  EXPECT_EQ(lap.crossGate(1, true, 2718), LapProgress::Pass::Finished);
  EXPECT_EQ(lap.laps(), std::vector<std::int64_t>{1718});
  EXPECT_EQ(lap.lapSteps(3000), 0);
  // Back in the start zone mid-lap: the lap is abandoned, the next one starts from gate 0.
  lap.leaveStart(4000);
  lap.crossGate(0, true, 4100);
  lap.enterStart();
  EXPECT_EQ(lap.crossGate(1, true, 4200), LapProgress::Pass::Ignored);
  lap.leaveStart(5000);
  EXPECT_EQ(lap.nextGate(), 0);
  EXPECT_EQ(lap.laps().size(), 1u);
}

}  // namespace
}  // namespace qf
