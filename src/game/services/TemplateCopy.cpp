#include "game/services/TemplateCopy.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Errors.h"
#include "engine/scene/FieldCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

void checkTypes(World& world, const GameObject& o) {
  for (const auto& c : o.components()) {
    if (!world.registry().has(c->typeName()))
      throw SceneError(std::string("cannot copy component type ") + c->typeName());
  }
  for (const Transform* child : o.transform().children()) checkTypes(world, child->gameObject());
}

GameObject& copyObjects(World& world, const GameObject& src, Transform* parent,
                        std::map<const GameObject*, GameObject*>& remap,
                        std::vector<std::pair<const GameObject*, GameObject*>>& order) {
  GameObject& dst = world.createObject(src.name(), parent);
  dst.setTag(src.tag());
  dst.setActive(src.activeSelf());
  dst.transform().setLocalPosition(src.transform().localPosition());
  dst.transform().setLocalRotation(src.transform().localRotation());
  remap[&src] = &dst;
  order.emplace_back(&src, &dst);
  for (const Transform* child : src.transform().children()) {
    copyObjects(world, child->gameObject(), &dst.transform(), remap, order);
  }
  return dst;
}

}  // namespace

GameObject& copyTemplate(World& world, const GameObject& original, Transform* parent) {
  checkTypes(world, original);
  std::map<const GameObject*, GameObject*> remap;
  std::vector<std::pair<const GameObject*, GameObject*>> order;
  GameObject& root = copyObjects(world, original, parent, remap, order);
  std::vector<std::pair<Component*, Component*>> pairs;
  for (auto [src, dst] : order) {
    for (const auto& c : src->components()) {
      Component& copy = dst->adopt(world.registry().make(c->typeName()));
      copy.enabled = c->enabled;
      pairs.emplace_back(c.get(), &copy);
    }
  }
  for (auto [from, to] : pairs) copyFields(*from, *to, remap);
  world.runPendingCreation();
  return root;
}

}  // namespace qf
