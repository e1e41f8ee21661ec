#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsEntry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/GameObject.h"

namespace qf {

struct PhysicsWorld::Impl {
  Vector3 gravity{0.f, -9.81f, 0.f};
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  /// In order of first registration, which fixes the order Bullet sees the objects in.
  /// Declared after the Bullet world so the entries leave it before it goes.
  std::vector<std::unique_ptr<PhysicsEntry>> entries;
  std::unordered_map<const GameObject*, PhysicsEntry*> byObject;
  /// Registration numbers of the colliders: the order trigger reports are made in.
  std::unordered_map<const Collider*, std::uint64_t> keys;
  std::uint64_t nextKey = 1;
  TriggerTracker triggers;

  Impl() {
    dynamics.setGravity(btVector3(gravity.x, gravity.y, gravity.z));
    // Bodies never sleep, so Bullet still refreshes their bounds every step; static colliders
    // refresh theirs only when they are moved (PhysicsEntry::syncStatic), not in every step.
    dynamics.setForceUpdateAllAabbs(false);
  }

  PhysicsEntry& entryFor(GameObject& object) {
    auto [it, added] = byObject.try_emplace(&object, nullptr);
    if (added) {
      entries.push_back(std::make_unique<PhysicsEntry>(object, dynamics));
      it->second = entries.back().get();
    }
    return *it->second;
  }

  PhysicsEntry* find(const GameObject& object) const {
    auto it = byObject.find(&object);
    return it == byObject.end() ? nullptr : it->second;
  }

  void dropIfEmpty(PhysicsEntry& e) {
    if (!e.empty()) return;
    byObject.erase(&e.object());
    std::erase_if(entries, [&](const auto& p) { return p.get() == &e; });
  }

  /// Collider pairs with a trigger that touch or overlap, from the contacts of the last step.
  std::vector<TriggerTracker::Pair> overlaps() const {
    std::vector<TriggerTracker::Pair> out;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject& a = *m->getBody0();
      const btCollisionObject& b = *m->getBody1();
      if (a.hasContactResponse() && b.hasContactResponse()) continue;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& point = m->getContactPoint(j);
        if (point.getDistance() > 0) continue;
        Collider* ca = PhysicsEntry::colliderOf(a, point.m_index0);
        Collider* cb = PhysicsEntry::colliderOf(b, point.m_index1);
        if (!ca || !cb || &ca->gameObject() == &cb->gameObject()) continue;
        std::uint64_t ka = keys.at(ca);
        std::uint64_t kb = keys.at(cb);
        if (ka > kb) {
          std::swap(ka, kb);
          std::swap(ca, cb);
        }
        out.push_back({ka, kb, ca, cb});
      }
    }
    return out;
  }
};

PhysicsWorld::PhysicsWorld(World&) : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(Vector3 g) {
  impl_->gravity = g;
  impl_->dynamics.setGravity(btVector3(g.x, g.y, g.z));
}

void PhysicsWorld::step(float dt) {
  if (!(dt > 0.f)) return;
  Impl& s = *impl_;
  for (auto& e : s.entries) e->prepare(dt, s.gravity);
  // No sub-steps and no interpolation: exactly one Bullet step of dt.
  s.dynamics.stepSimulation(dt, 0, dt);
  for (auto& e : s.entries) e->finish();
  s.triggers.update(s.overlaps());
}

void PhysicsWorld::add(Rigidbody& body) {
  PhysicsEntry& e = impl_->entryFor(body.gameObject());
  if (e.body && e.body != &body) {
    log::error("\"" + body.gameObject().name() + "\" has more than one Rigidbody; only the first one moves");
    return;
  }
  e.body = &body;
}

void PhysicsWorld::remove(Rigidbody& body) {
  PhysicsEntry* e = impl_->find(body.gameObject());
  if (!e || e->body != &body) return;
  e->body = nullptr;
  e->teardown();
  impl_->dropIfEmpty(*e);
}

void PhysicsWorld::add(Collider& collider) {
  PhysicsEntry& e = impl_->entryFor(collider.gameObject());
  if (std::find(e.colliders.begin(), e.colliders.end(), &collider) != e.colliders.end()) return;
  e.colliders.push_back(&collider);
  impl_->keys[&collider] = impl_->nextKey++;
}

void PhysicsWorld::remove(Collider& collider) {
  PhysicsEntry* e = impl_->find(collider.gameObject());
  if (!e || std::find(e->colliders.begin(), e->colliders.end(), &collider) == e->colliders.end()) return;
  impl_->triggers.forget(collider);
  impl_->keys.erase(&collider);
  std::erase(e->colliders, &collider);
  e->teardown();
  impl_->dropIfEmpty(*e);
}

}  // namespace qf
