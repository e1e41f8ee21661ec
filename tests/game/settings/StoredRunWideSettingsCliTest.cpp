// quadflight-sim --prefs FILE flies the stored run-wide throttle rate and sensitivity: the
// flight scene's GameManager loads them and the drone's ApplySettings hands them over.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace qf {
namespace {

TEST(StoredRunWideSettingsCli, TheSimFliesTheStoredThrottleRateAndSensitivity) {
  test::TempDir dir;
  const auto prefs = dir / "p.sqlite";
  for (const char* entry : {"throttlerate float 20", "sensitivity float 300"}) {
    ASSERT_EQ(
        test::runCommand(std::string(QUADFLIGHT_PREFS_BINARY) + " --file " + prefs.string() + " set " + entry)
            .status,
        0);
  }
  // Full right stick in manual attitude mode: the roll-rate reference is the sensitivity; the lift is
  // the throttle times the throttle rate.
  const auto csv = dir.write("in.csv", "t,right_x,right_z,left_x,left_z,boost\n0,1,0,0,-0.2,0\n");
  const auto r = test::runCommand(std::string(QUADFLIGHT_SIM_BINARY) + " --steps 2 --prefs " +
                                  prefs.string() + " --input " + csv.string() +
                                  " --set ControllerManager.anglesControl=Manual --summary 2>/dev/null");
  ASSERT_EQ(r.status, 0);
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_NEAR(j["angularRatesRef"][0].get<double>(), 300.0 * std::numbers::pi / 180.0, 1e-4);
  EXPECT_NEAR(j["thrust"].get<double>(), ((-0.2 + 1) * 0.5 + 0.01) * 20.0, 1e-4);
}

}  // namespace
}  // namespace qf
