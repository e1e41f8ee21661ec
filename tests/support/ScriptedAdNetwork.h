#pragma once
// An ad network for tests: records every call in order and raises only the events the test
// asks for (from the test's thread or any other).

#include <map>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace qf::test {

class ScriptedAdNetwork final : public AdNetwork {
 public:
  struct Created {
    AdFormat format;
    std::string unitId;
    AdSize size;
    AdPosition position;
  };

  void initialize(AdEventSink& sink) override {
    sink_ = &sink;
    calls.push_back("initialize");
  }
  void create(AdHandle ad, AdFormat format, const std::string& unitId, AdSize size,
              AdPosition position) override {
    created[ad] = {format, unitId, size, position};
    calls.push_back(std::string("create ") + adFormatName(format));
  }
  void load(AdHandle ad, const AdRequest&) override { calls.push_back("load " + nameOf(ad)); }
  bool isLoaded(AdHandle ad) const override {
    auto it = loaded.find(ad);
    return it != loaded.end() && it->second;
  }
  void show(AdHandle ad) override { calls.push_back("show " + nameOf(ad)); }
  void hide(AdHandle ad) override { calls.push_back("hide " + nameOf(ad)); }
  void destroy(AdHandle ad) override { created.erase(ad); }

  /// The handle of the ad of `format` created last, or 0.
  AdHandle handleOf(AdFormat format) const {
    AdHandle found = 0;
    for (const auto& [handle, c] : created)
      if (c.format == format) found = handle;
    return found;
  }
  /// Raises an event as the network would (safe from any thread).
  void raise(AdHandle ad, AdEventKind kind, std::string message = {}, AdReward reward = {}) {
    sink_->post({ad, kind, std::move(message), std::move(reward)});
  }
  void raise(AdFormat format, AdEventKind kind, std::string message = {}, AdReward reward = {}) {
    raise(handleOf(format), kind, std::move(message), std::move(reward));
  }
  /// Number of calls equal to `call`.
  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

  std::vector<std::string> calls;
  std::map<AdHandle, Created> created;
  std::map<AdHandle, bool> loaded;

 private:
  std::string nameOf(AdHandle ad) const {
    auto it = created.find(ad);
    return it == created.end() ? "?" : adFormatName(it->second.format);
  }
  AdEventSink* sink_ = nullptr;
};

}  // namespace qf::test
