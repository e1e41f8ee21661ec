#pragma once
// An ad network that has no ads: every load fails at once with one message, nothing is ever
// loaded or shown. For runs without ads (the headless runner without --ads, bare worlds).

#include <set>
#include <string>
#include <utility>

#include "engine/ads/AdNetwork.h"

namespace qf {

class OfflineAdNetwork final : public AdNetwork {
 public:
  /// `reason` is the load error's message ("ads off").
  explicit OfflineAdNetwork(std::string reason = "ads off") : reason_(std::move(reason)) {}

  void initialize(AdEventSink& sink) override { sink_ = &sink; }
  void create(AdHandle ad, AdFormat, const std::string&, AdSize, AdPosition) override { ads_.insert(ad); }
  void load(AdHandle ad, const AdRequest&) override {
    if (sink_ && ads_.count(ad)) sink_->post({ad, AdEventKind::FailedToLoad, reason_, {}});
  }
  bool isLoaded(AdHandle) const override { return false; }
  void show(AdHandle) override {}
  void hide(AdHandle) override {}
  void destroy(AdHandle ad) override { ads_.erase(ad); }

 private:
  std::string reason_;
  AdEventSink* sink_ = nullptr;
  std::set<AdHandle> ads_;
};

}  // namespace qf
