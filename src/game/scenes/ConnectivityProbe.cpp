#include "game/scenes/ConnectivityProbe.h"

#include "engine/net/Network.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

Task probe(World& world) {
  HttpRequest request = world.net().http().get(world.net().servers.probe);
  co_await request;
  // Success means a reply without an error status; its body is not read.
  if (request.result() != HttpResult::Success) world.loadSceneAsync(kNoNetScene);
  request.dispose();
}

}  // namespace

void startConnectivityProbe(Component& owner) {
  owner.startTask(probe(owner.world()));
}

}  // namespace qf
