#pragma once
// A world with the game's components whose network is a real HTTP client pointed at a loopback
// service, run in lockstep: before each frame every transfer in flight has ended.

#include <memory>
#include <string>

#include "engine/net/Network.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"

namespace qf::test {

struct NetWorld {
  explicit NetWorld(const std::string& serviceBase) {
    registerGameComponents(world.registry());
    world.net().setHttp(client);
    world.net().servers = ServerAddresses::at(serviceBase);
  }
  /// Runs `n` frames of 1/60 s, each after the network has settled.
  void frames(int n, float seconds = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) {
      client->waitIdle();
      world.runFrame(1, seconds);
    }
  }

  std::shared_ptr<HttpClient> client = std::make_shared<HttpClient>();
  World world;
};

}  // namespace qf::test
