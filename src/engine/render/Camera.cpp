#include "engine/render/Camera.h"

#include "engine/scene/World.h"

namespace qf {

void Camera::describe(FieldVisitor& v) {
  v.field("fieldOfView", fieldOfView);
  v.field("nearClip", nearClip);
  v.field("farClip", farClip);
}

Camera* Camera::active(const World& world) {
  for (GameObject* o : world.objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* c = o->component<Camera>(); c && c->enabled && c->created()) return c;
  }
  return nullptr;
}

}  // namespace qf
