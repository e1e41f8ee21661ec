#pragma once
// A loopback service that answers every GET and POST with 200 "ok" (the house-ad feed with an
// empty list): the probe succeeds and the presence ping is heard, so tests of the shipped scenes run as they
// do online.

#include <memory>

#include "engine/net/Network.h"
#include "engine/scene/World.h"
#include "support/LoopbackServer.h"

namespace qf::test {

struct AnsweringService {
  AnsweringService() {
    auto ok = [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); };
    server.http().Post("/quorbel/quorbelfeed.php", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"adsdata": []})", "application/json");  // the feed: no house ads
    });
    server.http().Get(".*", ok);
    server.http().Post(".*", ok);
  }
  /// Makes it the world's network (a real client on loopback).
  void connect(World& world) const {
    world.net().setHttp(std::make_shared<HttpClient>());
    world.net().servers = ServerAddresses::at(server.url(""));
  }
  LoopbackServer server;
};

}  // namespace qf::test
