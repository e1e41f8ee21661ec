// The world's phases: creation hooks, physics steps, frames and the tasks resumed in them.

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/Log.h"
#include "engine/net/Network.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

/// Counts a nesting level of hooks for as long as it lives.
struct PhaseGuard {
  explicit PhaseGuard(int& depth) : depth_(depth) { ++depth_; }
  ~PhaseGuard() { --depth_; }
  int& depth_;
};

}  // namespace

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

void World::runFixedSteps(int steps) {
  runPendingCreation();
  for (int i = 0; i < steps; ++i) fixedStep();
}

void World::runFrameWith(int fixedSteps, float realDelta, float scaledDelta) {
  input_.beginFrame();
  // Transfers that ended since the last frame become visible to the tasks resumed in this one.
  net_->http().deliver();
  runPendingCreation();
  for (int i = 0; i < fixedSteps; ++i) fixedStep();
  updatePhase(realDelta, scaledDelta);
  ++time_.frameCount;
  if (pendingSceneDelay_ >= 0 && pendingSceneDelay_-- == 0) loadPendingScene();
}

}  // namespace qf
