#include "game/scenes/ButtonClicks.h"

#include "engine/net/Network.h"
#include "engine/scene/Operation.h"
#include "engine/scene/World.h"

namespace qf {

void ButtonClicks::describeOperations(OperationVisitor& v) {
  v.operation("OpenScene", this, &ButtonClicks::OpenScene);
  v.operation("OpenUrl", this, &ButtonClicks::OpenUrl);
}

void ButtonClicks::OpenScene(const std::string& scene) {
  world().loadSceneAsync(scene);
}

void ButtonClicks::OpenUrl(const std::string& url) {
  world().net().openLink(url);
}

}  // namespace qf
