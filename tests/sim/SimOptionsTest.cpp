// The runner's command-line numbers: finite, in range and of a known axis, or status 2 with a
// message that names the option and gives readable bounds.

#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qf::sim {
namespace {

ParseResult parse(const std::string& line) {
  std::vector<std::string> args{"quadflight-sim"};
  std::istringstream in(line);
  for (std::string a; in >> a;) args.push_back(a);
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return parseSimOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(SimOptions, NumbersOutOfRangeAreRefusedWithReadableBounds) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"--seconds nan", "--seconds expects a number from 1e-06 to 1e+06, got \"nan\""},
      {"--seconds inf", "--seconds expects a number from 1e-06 to 1e+06"},
      {"--seconds 1e16", "--seconds expects a number from 1e-06 to 1e+06"},
      {"--seconds 0", "--seconds expects"},
      {"--seconds 1e999", "--seconds expects"},
      {"--dt nan", "--dt expects a number from 1e-05 to 1, got \"nan\""},
      {"--dt 1e-30", "--dt expects a number from 1e-05 to 1"},
      {"--dt 0", "--dt expects"},
      {"--steps 99999999999999999999", "--steps expects a number from 0 to 1e+11"},
      {"--steps 9223372036854775807", "--steps expects"},
      {"--steps -1", "--steps expects"},
      {"--steps 1.5", "--steps expects"},
      {"--axis Nonexistent=1", "no axis named \"Nonexistent\" (Horizontal, Vertical, Boost)"},
      {"--axis Horizontal=nan", "--axis Horizontal=VALUE expects a number from -1 to 1"},
      {"--axis Boost=2", "--axis Boost=VALUE expects a number from -1 to 1"},
      {"--axis =1", "--axis expects NAME=VALUE"},
  };
  for (const auto& c : cases) {
    const auto r = parse(c.args);
    EXPECT_FALSE(r.options) << c.args;
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.args << "\ngot: " << r.message;
    EXPECT_LT(r.message.size(), 200u) << c.args;
  }
}

TEST(SimOptions, NumbersAtTheBoundsAreTaken) {
  const auto r = parse("--seconds 1e6 --dt 1e-5 --axis Horizontal=-1 --axis Boost=1");
  ASSERT_TRUE(r.options) << r.message;
  EXPECT_EQ(*r.options->seconds, 1e6);
  EXPECT_EQ(*r.options->dt, 1e-5f);
  EXPECT_EQ(r.options->axes.size(), 2u);
  const auto s = parse("--steps 0");
  ASSERT_TRUE(s.options) << s.message;
  EXPECT_EQ(*s.options->steps, 0);
}

}  // namespace
}  // namespace qf::sim
