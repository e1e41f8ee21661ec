#pragma once
// The default flight scene as shipped, loaded on its own (without the first scene's run-wide
// components) with the drone placed where a test wants it.

#include "core/files/AssetPaths.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"

namespace qf::test {

/// Registers the game's components and loads Flight.json with the drone at `dronePosition`.
inline void loadFlightScene(World& w, Vector3 dronePosition) {
  registerGameComponents(w.registry());
  w.registerScene("Flight", [dronePosition](World& world) {
    buildSceneFile(world, assetsDir() / "scenes" / "Flight.json", [dronePosition](GameObject& o) {
      if (o.name() == "Drone") o.transform().setPosition(dronePosition);
    });
  });
  w.loadSceneNow("Flight");
}

}  // namespace qf::test
