#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"

namespace qf {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this), token_(std::make_shared<GameObject*>(this)) {}

GameObject::~GameObject() {
  *token_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().active_) return false;
  }
  return true;
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  if (active) world_.creationDue_ = true;
  world_.noteStructureChange();
  active_ = active;
}

Component& GameObject::adopt(std::unique_ptr<Component> c) {
  c->owner_ = this;
  components_.push_back(std::move(c));
  world_.creationDue_ = true;
  world_.noteStructureChange();
  return *components_.back();
}

Component* GameObject::component(const std::string& typeName) const {
  for (const auto& c : components_) {
    if (typeName == c->typeName()) return c.get();
  }
  return nullptr;
}

Transform& Component::transform() const {
  return owner_->transform();
}
World& Component::world() const {
  return owner_->world();
}

void Component::startTask(Task task) {
  if (!task.valid()) return;
  task.start(world().time());
  if (task.done()) return;
  if (tasks_.empty()) world().frameRunDirty_ = true;  // the frames did not visit it so far
  tasks_.push_back(std::move(task));
}

int Component::runningTaskCount() const {
  int n = 0;
  for (const auto& t : tasks_) n += t.done() ? 0 : 1;
  return n;
}

}  // namespace qf
