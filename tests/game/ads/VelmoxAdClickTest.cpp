// The house-ad click report against a feed server on loopback.

#include "game/ads/VelmoxAdClick.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/ads/HouseAdScene.h"

namespace qf {
namespace {

using test::FeedServer;
using test::HouseAdScene;

TEST(VelmoxAdClick, OpensTheLinkOnlyAfterASuccessfulReport) {
  struct Case {
    const char* what;
    int status;
    bool refused;
    std::size_t opened;
  } cases[] = {{"success", 200, false, 1}, {"server error", 500, false, 0}, {"refused", 200, true, 0}};
  for (const Case& c : cases) {
    FeedServer feed;
    feed.clickStatus = c.status;
    HouseAdScene s(feed);
    if (c.refused)
      s.world.net().servers = ServerAddresses::at("http://127.0.0.1:" + std::to_string(test::closedPort()));
    s.start();
    s.panel->setActive(true);  // the button is tapped on the panel on screen
    s.click->SetAdButton("https://example.org/ad", 42);
    s.click->AdClick();
    s.settle();
    EXPECT_EQ(s.links->opened.size(), c.opened) << c.what;
    if (c.opened) {
      EXPECT_EQ(s.log.sink().count(LogLevel::Info, "click 42 noted"), 1);
      EXPECT_EQ(feed.clicks, std::vector<std::string>{"42"});
    } else {
      EXPECT_GE(s.log.sink().count(LogLevel::Error), 1) << c.what;
    }
  }
}

TEST(VelmoxAdClick, EachTapReportsAndOpensOnce) {
  FeedServer feed;
  HouseAdScene s(feed);
  s.start();
  s.panel->setActive(true);
  s.click->SetAdButton("https://example.org/one", 1);
  s.click->AdClick();
  s.click->SetAdButton("https://example.org/two", 2);  // a newer ad arrives while the report is out
  s.click->AdClick();
  s.settle();
  // The two reports travel side by side: either may arrive first.
  std::vector<std::string> clicks = feed.clicks, opened = s.links->opened;
  std::sort(clicks.begin(), clicks.end());
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(clicks, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/one", "https://example.org/two"}));
}

TEST(VelmoxAdClick, AReportWhoseButtonIsGoneOpensNothing) {
  FeedServer feed;
  HouseAdScene s(feed);
  s.start();
  s.panel->setActive(true);
  s.click->SetAdButton("https://example.org/ad", 7);
  s.click->AdClick();
  s.world.destroy(s.click->gameObject());
  s.settle();
  EXPECT_TRUE(s.links->opened.empty());
}

}  // namespace
}  // namespace qf
