#include "game/scenes/BClicks.h"

#include "engine/scene/Operation.h"
#include "engine/scene/World.h"

namespace qf {

void BClicks::describeOperations(OperationVisitor& v) {
  v.operation("OpenScene", this, &BClicks::OpenScene);
}

void BClicks::OpenScene(const std::string& name) {
  world().loadSceneAsync(name);
}

}  // namespace qf
