#include "engine/audio/AudioListener.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace qf {

GameObject* AudioListener::active(const World& world) {
  for (GameObject* o : world.objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* l = o->component<AudioListener>(); l && l->enabled && l->created()) return o;
  }
  Camera* camera = Camera::active(world);
  return camera ? &camera->gameObject() : nullptr;
}

}  // namespace qf
