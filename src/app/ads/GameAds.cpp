#include "app/ads/GameAds.h"

#include "engine/net/Network.h"
#include "engine/scene/World.h"

namespace qf::app {
namespace {

std::unique_ptr<AdNetwork> makeNetwork(World& world, bool interactive, const std::string& service) {
  if (!interactive) return std::make_unique<OfflineAdNetwork>("ads off in screenshot and bench runs");
  DesktopAdSettings settings;
  settings.service = service;
  settings.http = world.net().http().settings();
  settings.http.networkOff = false;  // the ads have a client of their own, always on
  settings.openLink = [&world](const std::string& url) { world.net().openLink(url); };
  return std::make_unique<DesktopAdNetwork>(settings);
}

}  // namespace

GameAds::GameAds(World& world, bool interactive, const std::string& service)
    : network_(makeNetwork(world, interactive, service)),
      desktop_(dynamic_cast<DesktopAdNetwork*>(network_.get())),
      service_(world, *network_) {
  if (desktop_) overlay_.emplace(*desktop_);
}

}  // namespace qf::app
