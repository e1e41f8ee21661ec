// End to end: quadflight-sim against the real quadflight-server on a free loopback port. The menu's
// ping is counted by the service, its Settings button probes and gets through; with the service
// gone the same tap ends in NoNet.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace qf {
namespace {

/// quadflight-server started on a free port; stopped (SIGTERM) when it goes.
class ServiceProcess {
 public:
  explicit ServiceProcess(const std::string& db) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::execl(QUADFLIGHT_SERVER_BINARY, QUADFLIGHT_SERVER_BINARY, "--listen", "127.0.0.1:0", "--db",
              db.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // Its "serving http://127.0.0.1:PORT ..." line says where it listens.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      if (const auto at = line.find("serving http://"); at != std::string::npos) {
        url_ = line.substr(at + 8, line.find(' ', at + 8) - at - 8);
        break;
      }
      line.clear();
    }
    ::close(out[0]);
  }
  ~ServiceProcess() { stop(); }
  void stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

std::string sceneAfterTappingSettings(const std::string& server) {
  const auto r = test::runCommand(std::string(QUADFLIGHT_SIM_BINARY) +
                                  " --scene MainMenu --tap MenuCanvas/SettingsButton@0 --seconds 2 --summary"
                                  " --server " +
                                  server + " 2>/dev/null");
  EXPECT_EQ(r.status, 0);
  return nlohmann::json::parse(r.out, nullptr, false).value("scene", "");
}

TEST(SimWithService, ProbeAndPingReachTheServiceAndItsLossSendsToNoNet) {
  test::TempDir dir;
  const std::string db = (dir / "server.sqlite3").string();
  ServiceProcess service(db);
  ASSERT_FALSE(service.url().empty());
  EXPECT_EQ(sceneAfterTappingSettings(service.url()), "Settings");
  const auto stats =
      test::runCommand(std::string(QUADFLIGHT_SERVER_BINARY) + " --db '" + db + "' stats 2>&1");
  EXPECT_NE(stats.out.find("\nquadflight\t1\t"), std::string::npos) << stats.out;

  service.stop();
  EXPECT_EQ(sceneAfterTappingSettings(service.url()), "NoNet");
}

}  // namespace
}  // namespace qf

namespace qf {
namespace {

TEST(SimWithService, TheShopsRewardedAdPaysOneHundredCoinsWhenWatchedToTheEnd) {
  test::TempDir dir;
  const std::string db = (dir / "server.sqlite3").string();
  ServiceProcess service(db);
  ASSERT_FALSE(service.url().empty());
  // The seeded rewarded fill runs 15 s; the shop opens at 2 s and its watch-ad button is tapped at 3 s.
  const std::string run = std::string(QUADFLIGHT_SIM_BINARY) + " --scene Flight --server " + service.url() +
                          " --ads auto --tap Canvas/ShopButton@2 --tap CoinShop/Box/WatchAd@3 --summary";
  struct Case {
    double seconds;
    int coins;
  } cases[] = {{10, 100}, {22, 200}};
  for (const Case& c : cases) {
    const auto r = test::runCommand(run + " --seconds " + std::to_string(c.seconds) + " 2>/dev/null");
    ASSERT_EQ(r.status, 0) << c.seconds;
    EXPECT_EQ(nlohmann::json::parse(r.out, nullptr, false).value("coins", -1), c.coins) << c.seconds << " s";
  }
  const auto stats =
      test::runCommand(std::string(QUADFLIGHT_SERVER_BINARY) + " --db '" + db + "' stats 2>&1");
  EXPECT_NE(stats.out.find("reward"), std::string::npos) << stats.out;
}

TEST(SimWithService, WithoutAdsEveryLoadFailsSayingWhy) {
  const auto r = test::runCommand(std::string("env -u QUADFLIGHT_SERVER ") + QUADFLIGHT_SIM_BINARY +
                                  " --scene Flight --seconds 1 2>&1");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("HandleRewardedAdFailedToLoad event received with message: ads off"),
            std::string::npos)
      << r.out;
}

}  // namespace
}  // namespace qf
