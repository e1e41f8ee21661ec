// quadflight-sim and the network: off without a service, in lockstep with one, driven by taps.

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>

#include "support/LoopbackServer.h"
#include "support/RunCommand.h"

namespace qf {
namespace {

nlohmann::json summary(const std::string& args) {
  const auto r = test::runCommand(std::string("env -u QUADFLIGHT_SERVER ") + QUADFLIGHT_SIM_BINARY + " " +
                                  args + " --summary 2>/dev/null");
  EXPECT_EQ(r.status, 0) << args;
  return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(SimNetwork, TappedNavigationProbesTheServiceInLockstep) {
  test::LoopbackServer service;
  std::atomic<int> status{200}, probes{0}, pings{0};
  service.http().Get("/", [&](const auto&, auto& res) {
    ++probes;
    res.status = status;
  });
  service.http().Get("/index.php", [&](const auto&, auto& res) {
    ++pings;
    res.set_content("ok", "text/plain");
  });
  const std::string tapSettings = "--scene MainMenu --tap MenuCanvas/SettingsButton@0 --seconds 2";
  struct Case {
    std::string args;
    int status;
    const char* scene;
  } cases[] = {
      {tapSettings, 200, "NoNet"},  // no --server: the network is off
      {tapSettings + " --server " + service.url(""), 200, "Settings"},
      {tapSettings + " --server " + service.url(""), 404, "NoNet"},
  };
  for (const auto& c : cases) {
    status = c.status;
    const auto j = summary(c.args);
    EXPECT_EQ(j.value("scene", ""), c.scene) << c.args;
  }
  // Online: the menu's banner, the Settings button and the settings screen's banner each probe;
  // with the 404 the menu's banner probe already fails, and so does the button's.
  EXPECT_EQ(probes.load(), 5);
  EXPECT_EQ(pings.load(), 2) << "one ping from each menu that a service heard";
}

TEST(SimNetwork, BadTapsAndServicesAreRefused) {
  for (const char* args : {"--tap Nope", "--tap @1", "--tap A@-1", "--tap A@x", "--server ftp://example.org",
                           "--server example.org", "--scene MainMenu --tap Nowhere@0.1"}) {
    const auto r = test::runCommand(std::string(QUADFLIGHT_SIM_BINARY) + " " + args + " --seconds 1 2>&1");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.out.find(std::string(args).find("server") != std::string::npos ? "--server" : "--tap"),
              std::string::npos)
        << r.out;
  }
}

}  // namespace
}  // namespace qf
