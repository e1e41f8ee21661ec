#pragma once
// A feed server on loopback and a world whose network talks to it, with the house-ad manager,
// its panel and picture button built in code, for the house-ad tests.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/LinkOpener.h"
#include "engine/net/Network.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameComponents.h"
#include "game/ads/VelmoxAdClick.h"
#include "game/ads/VelmoxAdsManager.h"
#include "support/LoopbackServer.h"
#include "support/TestPictures.h"

namespace qf::test {

/// The maker's feed endpoint and pictures: "/p/ok.png" is a picture, anything else under /p/ is
/// missing.
struct FeedServer {
  LoopbackServer server;
  std::mutex mutex;
  std::string feedReply = R"({"adsdata": []})";
  int clickStatus = 200;
  std::vector<std::string> clicks;  ///< idclicked values, in order
  std::atomic<int> feedRequests{0};

  FeedServer() {
    server.http().Post(
        "/quorbel/quorbelfeed.php", [this](const httplib::Request& req, httplib::Response& res) {
          std::lock_guard lock(mutex);
          if (req.has_param("tag")) {
            ++feedRequests;
            res.set_content(feedReply, "application/json");
          } else if (req.has_param("idclicked")) {
            clicks.push_back(req.get_param_value("idclicked"));
            res.status = clickStatus;
            res.set_content("click " + req.get_param_value("idclicked") + " noted", "text/plain");
          } else {
            res.status = 400;
          }
        });
    server.http().Get("/p/ok.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(encodePng(4, 3), "image/png");
    });
  }
  /// A record of this server: link#picture#id.
  std::string record(const std::string& link, const std::string& picture, const std::string& id) const {
    return link + "#" + server.url(picture) + "#" + id;
  }
  void setFeed(const std::vector<std::string>& records) {
    std::string json = R"({"adsdata": [)";
    for (std::size_t i = 0; i < records.size(); ++i) json += (i ? ",\"" : "\"") + records[i] + "\"";
    std::lock_guard lock(mutex);
    feedReply = json + "]}";
  }
};

struct HouseAdScene {
  World world;
  std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
  ScopedLogCapture log;
  VelmoxAdsManager* manager = nullptr;
  GameObject* panel = nullptr;
  VelmoxAdClick* click = nullptr;
  Image* picture = nullptr;

  explicit HouseAdScene(FeedServer& feed) {
    registerGameComponents(world.registry());
    world.net().setHttp(std::make_shared<HttpClient>());
    world.net().servers = ServerAddresses::at(feed.server.url(""));
    world.net().setLinks(links);
    world.registerScene("Intro", [this](World& w) {
      GameObject& root = w.createObject("VelmoxAds");
      root.addComponent<Canvas>();
      root.addComponent<RectTransform>();
      panel = &w.createObject("Panel", &root.transform());
      panel->addComponent<RectTransform>();
      GameObject& button = w.createObject("AdButton", &panel->transform());
      button.addComponent<RectTransform>();
      picture = &button.addComponent<Image>();
      Button& b = button.addComponent<Button>();
      click = &button.addComponent<VelmoxAdClick>();
      panel->setActive(false);
      manager = &root.addComponent<VelmoxAdsManager>();
      manager->velmoxAd = panel;
      manager->adButton = &b;
    });
    world.registerScene("Next", [](World& w) { w.createObject("Thing"); });
  }
  /// Runs frames until every request has completed and been handed over.
  void settle(int frames = 2) {
    for (int i = 0; i < frames; ++i) {
      world.net().http().waitIdle();
      world.runFrame(0, 0.02f);
    }
  }
  void start() {
    world.loadSceneNow("Intro");
    settle();
  }
};

}  // namespace qf::test
