#pragma once
// Scenes as JSON files. A file holds:
//   "physics":   { "fixedDeltaTime": s, "gravity": [x, y, z] }            (optional)
//   "objects":   [ object, ... ]   the scene's objects
//   "templates": [ object, ... ]   objects kept for copying into the running scene
// and an object is
//   { "name": "Drone", "tag": "Player", "active": true, "position": [x, y, z], "euler": [x, y, z],
//     "components": [ { "type": "Rigidbody", "mass": 0.4, ... }, ... ], "children": [ object, ... ] }
// Component fields are those the component describes; references name an object of the same file
// by name (unique in the file) or by path ("Canvas/Stick/Knob"). Event fields hold bindings to
// operations of components of the file (engine/scene/Event.h). Keys starting with "//" are
// notes and are ignored. Anything else that does not fit is rejected with a message naming the
// file, object, component and field. A file may hold at most kMaxSceneObjects objects in
// kMaxSceneBytes, nested at most kMaxSceneDepth deep (engine/scene/SceneLimits.h); a key given
// twice in one JSON object is refused.

#include <filesystem>
#include <functional>
#include <string>

namespace qf {

class World;
class GameObject;

/// Called for each object right after its components got their scene values, before references
/// are resolved and before any hook runs: the place for command-line overrides.
using ObjectHook = std::function<void(GameObject&)>;

/// Builds the scene in `path` into the world; throws SceneError on any fault.
void buildSceneFile(World& world, const std::filesystem::path& path, const ObjectHook& afterObject = {});

/// Builds a scene from the JSON `text` of a scene file; `file` names it in messages.
void buildSceneText(World& world, const std::string& text, const std::string& file,
                    const ObjectHook& afterObject = {});

/// Registers every *.json file of `dir` as a scene named after the file's stem. Returns the count.
int registerSceneFiles(World& world, const std::filesystem::path& dir, const ObjectHook& afterObject = {});

}  // namespace qf
