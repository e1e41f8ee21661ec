#include "engine/scene/World.h"

#include <algorithm>
#include <exception>
#include <set>
#include <sstream>

#include "core/log/Log.h"
#include "core/prefs/MemoryPreferenceStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Errors.h"
#include "engine/scene/FieldCopy.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {

/// Counts a nesting level of hooks for as long as it lives.
struct PhaseGuard {
  explicit PhaseGuard(int& depth) : depth_(depth) { ++depth_; }
  ~PhaseGuard() { --depth_; }
  int& depth_;
};

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

GameObject& rootOf(GameObject& o) {
  Transform* t = &o.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

}  // namespace

World::World()
    : prefs_(std::make_shared<MemoryPreferenceStore>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      ui_(std::make_unique<UiSystem>(*this)) {}

World::~World() {
  for (auto& o : objects_) o->destroyed_ = true;
  flushDestroyed();
}

void World::setPrefs(std::shared_ptr<PreferenceStore> prefs) {
  prefs_ = prefs ? std::move(prefs) : std::make_shared<MemoryPreferenceStore>();
}

// ---- objects

GameObject& World::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.staged_ = staging_;
  fixedRunDirty_ = true;
  if (parent) {
    o.template_ = parent->gameObject().template_;
    o.transform().setParent(parent, false);
  }
  creationDue_ = true;
  return o;
}

GameObject& World::createTemplate(std::string name, Transform* parent) {
  GameObject& o = createObject(std::move(name), parent);
  o.template_ = true;
  return o;
}

bool World::running(const GameObject& o) const {
  return !o.destroyed_ && !o.template_ && !o.staged_ && o.activeInHierarchy();
}

GameObject* World::find(const std::string& nameOrPath) const {
  const auto parts = splitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  for (const auto& o : objects_) {
    if (!running(*o) || o->name() != parts.back()) continue;
    const Transform* t = o->transform().parent();
    bool match = true;
    for (auto it = parts.rbegin() + 1; it != parts.rend(); ++it, t = t ? t->parent() : nullptr) {
      if (!t || t->gameObject().name() != *it) {
        match = false;
        break;
      }
    }
    if (match) return o.get();
  }
  return nullptr;
}

GameObject* World::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_) {
    if (running(*o) && o->tag() == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (running(*o) && o->tag() == tag) out.push_back(o.get());
  }
  return out;
}

GameObject* World::findTemplate(const std::string& name) const {
  for (const auto& o : objects_) {
    if (o->template_ && !o->destroyed_ && !o->staged_ && !o->transform().parent() && o->name() == name) {
      return o.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> World::objects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyed_ && !o->template_) out.push_back(o.get());
  }
  return out;
}

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
  // Refuse before creating anything when a component type cannot be made.
  std::function<void(const GameObject&)> check = [&](const GameObject& o) {
    for (const auto& c : o.components()) {
      if (!registry_.has(c->typeName()))
        throw SceneError(std::string("cannot copy component type ") + c->typeName());
    }
    for (const Transform* child : o.transform().children()) check(child->gameObject());
  };
  check(original);
  // First the object tree, then the fields, so references inside the tree can be remapped.
  std::map<const GameObject*, GameObject*> remap;
  std::vector<std::pair<const GameObject*, GameObject*>> order;
  std::function<GameObject&(const GameObject&, Transform*)> copyTree =
      [&](const GameObject& src, Transform* dstParent) -> GameObject& {
    GameObject& dst = createObject(src.name(), nullptr);
    dst.tag_ = src.tag_;
    dst.active_ = src.active_;
    dst.transform().setLocalPosition(src.transform().localPosition());
    dst.transform().setLocalRotation(src.transform().localRotation());
    if (dstParent) dst.transform().setParent(dstParent, false);
    remap[&src] = &dst;
    order.emplace_back(&src, &dst);
    for (const Transform* child : src.transform().children()) copyTree(child->gameObject(), &dst.transform());
    return dst;
  };
  GameObject& root = copyTree(original, parent);
  // Every component of the tree exists before any field is copied, so references to components
  // anywhere in the copied tree find their copies.
  std::vector<std::pair<Component*, Component*>> copies;
  for (auto [src, dst] : order) {
    for (const auto& c : src->components()) {
      auto copy = registry_.make(c->typeName());
      if (!copy) throw SceneError(std::string("cannot copy component type ") + c->typeName());
      copy->enabled = c->enabled;
      copies.emplace_back(c.get(), &dst->adopt(std::move(copy)));
    }
  }
  for (auto [from, to] : copies) copyFields(*from, *to, remap);
  runPendingCreation();
  return root;
}

void World::destroy(GameObject& object) {
  fixedRunDirty_ = true;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyed_ = true;
    for (Transform* child : o.transform().children()) mark(child->gameObject());
  };
  mark(object);
  destroyDue_ = true;
  if (!inPhase()) flushDestroyed();
}

void World::dontDestroyOnLoad(GameObject& object) {
  object.transform().setParent(nullptr, true);
  object.persistent_ = true;
}

void World::flushDestroyed() {
  // onDestroy hooks may destroy further objects: repeat until nothing is left to go.
  while (true) {
    destroyDue_ = false;
    std::vector<GameObject*> dying;
    for (auto& o : objects_) {
      if (o->destroyed_) dying.push_back(o.get());
    }
    if (dying.empty()) return;
    destroyBatch(dying);
  }
}

void World::destroyBatch(const std::vector<GameObject*>& dying) {
  for (GameObject* o : dying) {
    for (auto& c : o->components_) {
      c->tasks_.clear();
      if (c->attached_) {
        try {
          c->onDestroy();
        } catch (const std::exception& e) {
          log::error(e.what());
        }
      }
    }
  }
  for (GameObject* o : dying) {
    if (Transform* p = o->transform().parent(); p && !p->gameObject().destroyed_)
      p->detachChild(&o->transform());
  }
  fixedRunDirty_ = true;
  const std::set<GameObject*> gone(dying.begin(), dying.end());
  std::erase_if(objects_, [&](const auto& o) { return gone.count(o.get()) > 0; });
}

// ---- scenes

void World::registerScene(const std::string& name, SceneBuilder builder) {
  scenes_[name] = std::move(builder);
}

void World::loadScene(const std::string& name) {
  pendingScene_ = name;
  pendingSceneDelay_ = 0;
  if (!inPhase()) {
    pendingSceneDelay_ = -1;
    try {
      loadSceneNow(name);
    } catch (const std::exception& e) {
      log::error(e.what());
    }
  }
}

void World::loadSceneAsync(const std::string& name) {
  pendingScene_ = name;
  pendingSceneDelay_ = 1;
}

void World::loadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) throw SceneError("scene \"" + name + "\" is not registered");
  staging_ = true;
  try {
    it->second(*this);
  } catch (...) {
    staging_ = false;
    for (auto& o : objects_) {
      if (o->staged_) o->destroyed_ = true;
    }
    flushDestroyed();
    throw;
  }
  staging_ = false;
  unloadScene();
  for (auto& o : objects_) o->staged_ = false;
  fixedRunDirty_ = true;
  activeScene_ = name;
  creationDue_ = true;
  runPendingCreation();
  if (onSceneLoaded) onSceneLoaded(name);
}

void World::unloadScene() {
  for (auto& o : objects_) {
    if (!o->staged_ && !rootOf(*o).persistent_) o->destroyed_ = true;
  }
  flushDestroyed();
}

// ---- phases

void World::runHook(Component& c, void (Component::*hook)()) {
  try {
    (c.*hook)();
  } catch (const std::exception& e) {
    log::error(e.what());
  }
}

template <class Fn>
void World::eachRunning(Fn&& fn) {
  PhaseGuard guard(phaseDepth_);
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!running(o)) continue;
    for (std::size_t j = 0; j < o.components_.size(); ++j) {
      Component& c = *o.components_[j];
      if (c.created_ && c.enabled) fn(c);
    }
  }
}

void World::runAsPhase(const std::function<void()>& fn) {
  {
    PhaseGuard guard(phaseDepth_);
    fn();
  }
  if (destroyDue_ && !inPhase()) flushDestroyed();
}

void World::runPendingCreation() {
  if (staging_) return;
  while (creationDue_) {
    creationDue_ = false;
    std::vector<Component*> due;
    for (auto& o : objects_) {
      if (!running(*o)) continue;
      for (auto& c : o->components_) {
        if (!c->created_) due.push_back(c.get());
      }
    }
    PhaseGuard guard(phaseDepth_);
    for (Component* c : due) {
      if (!c->attached_) {
        c->attached_ = true;
        runHook(*c, &Component::attach);
      }
    }
    for (Component* c : due) {
      if (!c->earlyCreated_) {
        c->earlyCreated_ = true;
        runHook(*c, &Component::earlyCreate);
      }
    }
    for (Component* c : due) {
      if (!c->created_) {
        c->created_ = true;
        fixedRunDirty_ = true;
        runHook(*c, &Component::create);
      }
    }
    for (Component* c : due) {
      if (!c->lateCreated_) {
        c->lateCreated_ = true;
        runHook(*c, &Component::lateCreate);
      }
    }
  }
  if (destroyDue_ && !inPhase()) flushDestroyed();
}

void World::runFixedHooks() {
  if (fixedRunDirty_) {
    fixedRun_.clear();
    for (auto& o : objects_) {
      if (o->destroyed_ || o->template_ || o->staged_) continue;
      const bool runs = o->activeInHierarchy();
      for (auto& c : o->components_) {
        if (c->created_ && !c->noFixedUpdate_) fixedRun_.push_back({c.get(), runs});
      }
    }
    fixedRunDirty_ = false;
  }
  {
    PhaseGuard guard(phaseDepth_);
    for (std::size_t i = 0; i < fixedRun_.size(); ++i) {
      Component& c = *fixedRun_[i].component;
      // Once a hook has changed which objects run, ask each object again until the list is rebuilt.
      const bool runs = fixedRunDirty_ ? running(c.gameObject()) : fixedRun_[i].running;
      if (!runs || !c.enabled || c.gameObject().destroyed_) continue;
      runHook(c, &Component::fixedUpdate);
    }
  }
  std::erase_if(fixedRun_, [](const FixedRun& r) { return r.component->noFixedUpdate_; });
}

void World::fixedStep() {
  runPendingCreation();
  const float dt = time_.fixedDeltaTime;
  const float frameDelta = time_.deltaTime;
  time_.inFixedStep = true;
  time_.deltaTime = dt;
  runFixedHooks();
  {
    PhaseGuard guard(phaseDepth_);
    physics_->step(dt);
  }
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
  time_.fixedTime += dt;
  ++time_.fixedStepCount;
  if (destroyDue_) flushDestroyed();
}

void World::updatePhase(float realDelta, float scaledDelta) {
  time_.deltaTime = scaledDelta;
  time_.unscaledDeltaTime = realDelta;
  time_.time += scaledDelta;
  time_.unscaledTime += realDelta;
  runPendingCreation();
  eachRunning([this](Component& c) { runHook(c, &Component::update); });
  if (destroyDue_) flushDestroyed();
  // Tasks resume after the update hooks, like the rest of the frame's deferred work.
  eachRunning([](Component& c) {
    for (std::size_t k = 0; k < c.tasks_.size(); ++k) c.tasks_[k].poll();
    std::erase_if(c.tasks_, [](const Task& t) { return t.done(); });
  });
  if (destroyDue_) flushDestroyed();
}

void World::frame(float realDelta) {
  const auto f = clock_.advance(realDelta, time_.timeScale, time_.fixedDeltaTime);
  interpolation_ = f.interpolation;
  runFrameWith(f.steps, std::clamp(realDelta, 0.f, 0.25f), f.scaledDelta);
}

void World::runFrame(int fixedSteps, float realDelta) {
  runFrameWith(fixedSteps, realDelta, realDelta * std::max(time_.timeScale, 0.f));
}

void World::runFrameWith(int fixedSteps, float realDelta, float scaledDelta) {
  input_.beginFrame();
  runPendingCreation();
  for (int i = 0; i < fixedSteps; ++i) fixedStep();
  updatePhase(realDelta, scaledDelta);
  ++time_.frameCount;
  if (pendingSceneDelay_ >= 0 && pendingSceneDelay_-- == 0) {
    const std::string name = std::exchange(pendingScene_, {});
    pendingSceneDelay_ = -1;
    try {
      loadSceneNow(name);
    } catch (const std::exception& e) {
      log::error(e.what());
    }
  }
}

}  // namespace qf
