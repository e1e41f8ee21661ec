// Scene files: any text is either refused with a SceneError or built, created and flown for a
// few frames without a fault.

#include <cstdint>

#include "FuzzSupport.h"
#include "engine/scene/Errors.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qf::fuzz::quietLog();
  const std::string text = qf::fuzz::text(data, size);
  qf::World world;
  qf::registerGameComponents(world.registry());
  world.registerScene("Fuzz", [&](qf::World& w) { qf::buildSceneText(w, text, "fuzz.json"); });
  try {
    world.loadSceneNow("Fuzz");
  } catch (const qf::SceneError&) {
    return 0;
  }
  for (int frame = 0; frame < 3; ++frame) world.runFrame(1, world.time().fixedDeltaTime);
  return 0;
}
