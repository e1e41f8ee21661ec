#include "engine/scene/SceneLoader.h"

#include "engine/scene/Operation.h"
#include "engine/scene/World.h"

namespace qf {

void SceneLoader::describeOperations(OperationVisitor& v) {
  v.operation("loadScene", this, &SceneLoader::loadScene);
}

void SceneLoader::loadScene(const std::string& name) {
  world().loadSceneAsync(name);
}

}  // namespace qf
