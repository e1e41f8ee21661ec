#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qf::app {
namespace {

AppParseResult parse(std::vector<std::string> args) {
  args.insert(args.begin(), "quadflight");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return parseAppOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(AppOptions, WindowAndSceneChoices) {
  const auto plain = parse({});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->width, 800);
  EXPECT_EQ(plain.options->height, 480);
  EXPECT_FALSE(plain.options->fullscreen);
  EXPECT_EQ(plain.options->scene, "IntroScene");

  const auto o = parse({"-f", "-s", "1280x720", "--scene", "Other"});
  ASSERT_TRUE(o.options) << o.message;
  EXPECT_TRUE(o.options->fullscreen);
  EXPECT_EQ(o.options->width, 1280);
  EXPECT_EQ(o.options->height, 720);
  EXPECT_EQ(o.options->scene, "Other");

  const auto w = parse({"--windowed", "--size", "640X400"});
  ASSERT_TRUE(w.options) << w.message;
  EXPECT_FALSE(w.options->fullscreen);
  EXPECT_EQ(w.options->width, 640);
}

TEST(AppOptions, HelpAndVersionPrintAndStop) {
  const auto help = parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--fullscreen"), std::string::npos);
  EXPECT_TRUE(parse({"-v"}).options->verbose);
  EXPECT_FALSE(parse({}).options->verbose);
  const auto version = parse({"--version"});
  EXPECT_FALSE(version.options);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.message, std::string("quadflight ") + QUADFLIGHT_VERSION);
}

TEST(AppOptions, BadArgumentsAreStatusTwoWithOneMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"-s", "800"}, "--size expects WxH"},
      {{"-s", "0x480"}, "--size expects WxH"},
      {{"-s", "800x-1"}, "--size expects WxH"},
      {{"-s", "800x480x2"}, "--size expects WxH"},
      {{"-f", "-w"}, "excludes"},
      {{"--frames", "10"}, "requires"},  // frames without a screenshot
      {{"--screenshot", "a.png", "--frames", "0"}, "--frames"},
      {{"--input", "/nonexistent/script.csv"}, "--input"},
      {{"--bench-frames", "5", "--screenshot", "a.png"}, "excludes"},
      {{"--bench-frames", "1"}, "--bench-frames: Value 1 not in range 3 to 1000000"},
      {{"--bench-frames", "2"}, "not in range 3 to"},
  };
  for (const auto& c : cases) {
    const auto r = parse(c.args);
    EXPECT_FALSE(r.options) << c.args.front();
    EXPECT_EQ(r.exitCode, 2) << c.args.front();
    EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
  }
}

TEST(AppOptions, WindowSizeText) {
  struct Case {
    const char* text;
    int w, h;  // 0: rejected
  };
  const Case cases[] = {{"800x480", 800, 480}, {"1x1", 1, 1},       {"16384x16384", 16384, 16384},
                        {"16385x10", 0, 0},    {"x480", 0, 0},      {"800x", 0, 0},
                        {" 800x480", 0, 0},    {"800 x 480", 0, 0}, {"+800x480", 0, 0}};
  for (const auto& c : cases) {
    const auto r = parseWindowSize(c.text);
    if (c.w == 0) {
      EXPECT_FALSE(r) << c.text;
    } else {
      ASSERT_TRUE(r) << c.text;
      EXPECT_EQ(r->first, c.w);
      EXPECT_EQ(r->second, c.h);
    }
  }
}

}  // namespace
}  // namespace qf::app
