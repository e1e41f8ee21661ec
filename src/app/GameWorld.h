#pragma once
// Builds the game's World the way quadflight-sim does: every component type, every scene file of
// the assets, the preference store, and the scene to fly.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/World.h"

namespace qf::app {

/// A scene that cannot be found or built; the message names the file and the fault.
struct SceneLoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Registers the components and the scenes of the assets folder, plus `scene` when it is the path
/// of a file elsewhere. Returns the name to load; throws SceneLoadError when there is no such scene.
std::string registerGameScenes(World& world, const std::string& scene);

/// Opens the user's preference store (moving a damaged file aside) and gives it to the world. When
/// it cannot be opened the world keeps its in-memory store and the reason is logged.
void usePlayerPrefs(World& world);

/// Connects the world to the outside: a real HTTP client on `server` (empty: the local service) and
/// the desktop browser. `interactive` false (screenshots, benchmarks) keeps the network off unless
/// a server is named, and links only recorded, so test pictures never depend on a service.
void useNetwork(World& world, const std::string& server, bool interactive);

/// Starts the run at the scene now (after the first scene, which holds the run-wide components);
/// throws SceneLoadError with the scene loader's message.
void loadGameScene(World& world, const std::string& name);

}  // namespace qf::app
