#include "game/scenes/VelmoxSocials.h"

#include "engine/net/Network.h"
#include "engine/scene/Operation.h"
#include "engine/scene/World.h"

namespace qf {

void VelmoxSocials::describeOperations(OperationVisitor& v) {
  v.operation("OpenLink", this, &VelmoxSocials::OpenLink);
}

void VelmoxSocials::OpenLink(const std::string& linktoopen) {
  world().net().openLink(linktoopen);
}

}  // namespace qf
