#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

class SimCli : public testing::Test {
 protected:
  test::CommandResult sim(const std::string& args) {
    return test::runCommand(std::string(QUADFLIGHT_SIM_BINARY) + " " + args + " 2>" + (dir / "err").string());
  }
  std::string err() const {
    std::ifstream in(dir / "err");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path file(const std::string& name, const std::string& text) { return dir.write(name, text); }
  test::TempDir dir;
};

TEST_F(SimCli, BadInputIsOneMessageAndStatusTwo) {
  const auto badCsv = file("bad.csv", "t,x\n0,1\n");
  const auto shortRow = file("short.csv", "t,right_x,right_z,left_x,left_z,boost\n0,1,0\n");
  const auto notAStore = file("prefs.sqlite", "this is not a database");
  const auto brokenScene =
      file("Broken.json", R"({"objects": [{"name": "D", "components": [{"type": "Nope"}]}]})");
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--seconds -1", "--seconds"},
      {"--seconds 1", "excludes"},  // with the --steps every case gets
      {"--axis Boost", "--axis expects NAME=VALUE"},
      {"--set ControllerManager.tiltAngle", "--set expects Component.field=VALUE"},
      {"--set Nope.x=1", "has no component Nope"},
      {"--set ControllerManager.tiltAngel=1", "has no field \"tiltAngel\""},
      {"--set ControllerManager.heightControl=Sideways", "expected one of Stabilized, Manual"},
      {"--set Transform.position=1,2", "expected X,Y,Z"},
      {"--input " + (dir / "missing.csv").string(), "missing.csv"},
      {"--input " + badCsv.string(), "header"},
      {"--input " + shortRow.string(), "expected 6 values"},
      {"--scene NoSuchScene", "no scene named \"NoSuchScene\""},
      {"--scene " + brokenScene.string(), "component Nope: unknown component"},
      {"--prefs " + notAStore.string(), "--prefs"},
      {"--trace /nonexistent/dir/trace.txt", "--trace"},
  };
  for (const auto& c : cases) {
    const auto r = sim(c.args + " --steps 10");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(err().find(c.message), std::string::npos) << c.args << "\nstderr: " << err();
  }
  std::ifstream in(notAStore);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "this is not a database");
}

TEST_F(SimCli, SummaryHasTheStateAndRepeatsByteForByte) {
  const auto csv =
      file("in.csv", "t,right_x,right_z,left_x,left_z,boost\n0,0,0,0,-0.2,0\n0.5,0.3,0,0.2,-0.2,0.5\n");
  const std::string args = "--steps 1500 --input " + csv.string() + " --summary";
  const auto a = sim(args), b = sim(args);
  ASSERT_EQ(a.status, 0) << err();
  EXPECT_EQ(a.out, b.out);
  const auto j = nlohmann::json::parse(a.out);
  for (const char* key :
       {"steps", "time", "position", "euler", "velocity", "angularVelocity", "rpm", "totalForce",
        "totalTorque", "rollRef", "pitchRef", "yawRef", "verticalSpeedRef", "angularRatesRef"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_EQ(j["steps"], 1500);
  EXPECT_NEAR(j["time"].get<double>(), 1.5, 1e-6);
  EXPECT_EQ(j["rpm"].size(), 4u);
  EXPECT_NEAR(j["rollRef"].get<double>(), 0.3 * 1.5 * 30.0, 1e-3);  // stick 0.3, boost 1.5, 30 degrees
  // 15 N per unit of throttle: the scene's GameManager hands its default throttle rate to the drone.
  EXPECT_NEAR(j["thrust"].get<double>(), ((-0.2 + 1) * 0.5 + 0.01) * 15, 1e-4);
}

TEST_F(SimCli, ScriptRowsPastTheEndOfTheRunAreNeverReached) {
  const std::string rows = "t,right_x,right_z,left_x,left_z,boost\n0,0,0,0,-0.2,0\n";
  const auto plain = file("plain.csv", rows);
  const auto far = file("far.csv", rows + "1e18,1,1,1,1,1\n");
  const auto a = sim("--steps 50 --summary --input " + plain.string());
  const auto b = sim("--steps 50 --summary --input " + far.string());
  ASSERT_EQ(b.status, 0) << err();
  EXPECT_EQ(a.out, b.out);
}

std::string contentOf(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(SimCli, AnOutputThatIsAnInputUnderAnyNameIsRefused) {
  const auto scene = file("Mine.json", R"({"objects": []})");
  const auto csv = file("in.csv", "t,right_x,right_z,left_x,left_z,boost\n");
  fs::create_hard_link(scene, dir / "hard.json");
  fs::create_symlink(scene, dir / "soft.json");
  const std::string inputs = " --scene " + scene.string() + " --input " + csv.string() + " --prefs " +
                             (dir / "new.db").string() + " --steps 5";
  const std::string traces[] = {scene.string(),
                                (dir / "hard.json").string(),
                                (dir / "soft.json").string(),
                                (dir / "." / "Mine.json").string(),
                                csv.string(),
                                (dir / "new.db").string()};  // the store the run would create
  for (const auto& t : traces) {
    const auto r = sim(inputs + " --trace " + t);
    EXPECT_EQ(r.status, 2) << t;
    EXPECT_NE(err().find("is also an input"), std::string::npos) << t << "\nstderr: " << err();
  }
  EXPECT_EQ(contentOf(scene), R"({"objects": []})");
  EXPECT_FALSE(fs::exists(dir / "new.db"));
}

TEST_F(SimCli, OutputsAppearWholeOrNotAtAllAndWriteErrorsFail) {
  const auto trace = file("trace.txt", "old");
  const auto broken =
      file("Broken.json", R"({"objects": [{"name": "D", "components": [{"type": "Nope"}]}]})");
  EXPECT_EQ(sim("--steps 5 --scene " + broken.string() + " --trace " + trace.string()).status, 2);
  EXPECT_EQ(contentOf(trace), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 3) << "no temporary file is left";

  EXPECT_EQ(sim("--steps 5 --trace /dev/null").status, 0) << err();
  EXPECT_EQ(sim("--steps 5 --trace /dev/full").status, 1);
  EXPECT_NE(err().find("--trace: cannot write /dev/full"), std::string::npos) << err();
  EXPECT_EQ(sim("--steps 5 --summary >/dev/full").status, 1);
  EXPECT_NE(err().find("cannot write the summary"), std::string::npos) << err();
  EXPECT_EQ(sim("--help >/dev/full").status, 1);
}

TEST_F(SimCli, TraceHasTheHeaderThenOneLinePerStep) {
  const auto trace = dir / "trace.txt";
  ASSERT_EQ(sim("--steps 25 --trace " + trace.string()).status, 0) << err();
  std::ifstream in(trace);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.rfind("phi, theta, psi, phi_ref", 0), 0u);
  int lines = 0;
  while (std::getline(in, line)) ++lines;
  EXPECT_EQ(lines, 25);
}

TEST_F(SimCli, OverridesReachTheDrone) {
  const auto r =
      sim("--steps 1 --set Transform.position=0,10,0 --set Transform.euler=0,90,0 "
          "--set ControllerManager.heightControl=Manual --summary");
  ASSERT_EQ(r.status, 0) << err();
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_NEAR(j["position"][1].get<double>(), 10.0, 0.01);
  EXPECT_NEAR(j["yawRef"].get<double>(), 90.0, 1e-3);
  EXPECT_EQ(j["verticalSpeedRef"], 0);  // manual height: no climb-rate reference
}

TEST_F(SimCli, StoredSettingsAreFlown) {
  const auto prefs = dir / "p.sqlite";
  ASSERT_EQ(test::runCommand(std::string(QUADFLIGHT_PREFS_BINARY) + " --file " + prefs.string() +
                             " set tiltAngle float 10")
                .status,
            0);
  const auto csv = file("in.csv", "t,right_x,right_z,left_x,left_z,boost\n0,1,0,0,0,0\n");
  const auto r = sim("--steps 2 --prefs " + prefs.string() + " --input " + csv.string() + " --summary");
  ASSERT_EQ(r.status, 0) << err();
  EXPECT_NEAR(nlohmann::json::parse(r.out)["rollRef"].get<double>(), 10.0, 1e-4);
}

}  // namespace
}  // namespace qf
