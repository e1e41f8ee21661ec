#pragma once
// How a run begins. The run-wide components (scrambled store, wallet, dictionary, alert host and
// later the ad managers) live in the first scene, "IntroScene", and keep themselves across scene
// loads. A run that starts at another scene (a direct start of the game or of quadflight-sim)
// loads the first scene before it, in the same instant, so those components exist exactly as if
// the intro had been shown; the intro's own objects go with it. No frame runs in between, so
// game time, the wallet's one-second load and every other wait count from the chosen scene's start.

#include <string>

namespace qf {

class World;

/// The name of the scene that holds the run-wide components.
inline constexpr const char* kFirstScene = "IntroScene";

/// Whether an intro timer may move the run on: only while the first scene is the active one, so
/// a direct start at another scene (or any later scene) is never pulled away by it. Every intro
/// timer, today's and the ad manager's, asks this before it loads its next scene.
bool introMayMoveOn(const World& world);

/// Loads `scene` as the start of the run: the first scene first when `scene` is another one and
/// the first scene is registered. Throws SceneError like World::loadSceneNow.
void startRun(World& world, const std::string& scene);

}  // namespace qf
