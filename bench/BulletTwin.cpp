#include "BulletTwin.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/flight/ControllerManager.h"
#include "game/flight/PropellersController.h"

namespace qf::bench {
namespace {

btVector3 bt(Vector3 v) {
  return {v.x, v.y, v.z};
}
btQuaternion bt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}

std::unique_ptr<btCollisionShape> shapeOf(const Collider& c) {
  const ColliderShape s = c.shape();
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half(std::max(s.size.x * 0.5f, 1e-4f), std::max(s.size.y * 0.5f, 1e-4f),
                           std::max(s.size.z * 0.5f, 1e-4f));
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(std::min(0.04f, 0.1f * std::min({half.x(), half.y(), half.z()})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    case ColliderShape::Kind::Plane:
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
  }
  return nullptr;
}

}  // namespace

BulletTwin::BulletTwin(World& scene) : dt_(scene.time().fixedDeltaTime) {
  world_.setGravity(bt(scene.physics().gravity()));
  world_.setForceUpdateAllAabbs(false);
  for (GameObject* o : scene.objects()) {
    if (o->activeInHierarchy()) addObject(*o);
  }
}

BulletTwin::~BulletTwin() {
  for (auto& s : statics_) world_.removeCollisionObject(s.get());
  for (auto& b : bodies_) world_.removeRigidBody(b.rigid.get());
}

void BulletTwin::addObject(GameObject& o) {
  std::vector<Collider*> colliders;
  for (const auto& c : o.components()) {
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled) colliders.push_back(col);
  }
  auto* rb = o.component<Rigidbody>();
  const btTransform pose(bt(o.transform().rotation()), bt(o.transform().position()));
  if (!rb) {
    for (Collider* c : colliders) {
      shapes_.push_back(shapeOf(*c));
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shapes_.back().get());
      obj->setWorldTransform(pose * btTransform(btQuaternion::getIdentity(), bt(c->center)));
      obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (c->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      obj->setFriction(std::sqrt(c->friction));
      obj->setRestitution(std::sqrt(c->bounciness));
      obj->setActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(obj.get());
      statics_.push_back(std::move(obj));
    }
    return;
  }
  btCollisionShape* shape = nullptr;
  float friction = 0.f;
  for (Collider* c : colliders) friction += c->friction;
  if (colliders.size() == 1 && colliders[0]->center == Vector3{}) {
    shapes_.push_back(shapeOf(*colliders[0]));
    shape = shapes_.back().get();
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    for (Collider* c : colliders) {
      shapes_.push_back(shapeOf(*c));
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), bt(c->center)), shapes_.back().get());
    }
    shape = compound.get();
    shapes_.push_back(std::move(compound));
  }
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, shape, bt(rb->inertiaTensor()));
  info.m_friction = std::sqrt(colliders.empty() ? 0.f : friction / static_cast<float>(colliders.size()));
  info.m_startWorldTransform = pose;
  Body body{std::make_unique<btRigidBody>(info), rb->drag, rb->angularDrag};
  body.rigid->setActivationState(DISABLE_DEACTIVATION);
  world_.addRigidBody(body.rigid.get());
  if (auto* controller = o.component<ControllerManager>()) {
    drone_ = body.rigid.get();
    droneObject_ = &o;
    controller_ = controller;
    droneBody_ = rb;
  }
  bodies_.push_back(std::move(body));
}

void BulletTwin::step() {
  if (drone_) {
    // The flight code reads the drone's pose and velocities and asks for a force and a torque.
    const btTransform& t = drone_->getWorldTransform();
    const btQuaternion r = t.getRotation();
    const btVector3& p = t.getOrigin();
    const btVector3& v = drone_->getLinearVelocity();
    const btVector3& w = drone_->getAngularVelocity();
    droneObject_->transform().setPosition({p.x(), p.y(), p.z()});
    droneObject_->transform().setRotation({r.x(), r.y(), r.z(), r.w()});
    droneBody_->setVelocity({v.x(), v.y(), v.z()});
    droneBody_->setAngularVelocity({w.x(), w.y(), w.z()});
    controller_->physicsStep();
    drone_->applyCentralForce(bt(PhysicsAccess::force(*droneBody_)));
    drone_->applyTorque(bt(PhysicsAccess::torque(*droneBody_)));
    PhysicsAccess::clearGathered(*droneBody_);
  }
  for (Body& b : bodies_) {
    b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() / (1.f + b.drag * dt_));
    b.rigid->setAngularVelocity(b.rigid->getAngularVelocity() / (1.f + b.angularDrag * dt_));
  }
  world_.stepSimulation(dt_, 0, dt_);
}

void BulletTwin::liftDrone() {
  if (!drone_) return;
  btTransform t = drone_->getWorldTransform();
  t.setOrigin({0.f, 20.f, 0.f});
  drone_->setCenterOfMassTransform(t);
  drone_->setLinearVelocity({0, 0, 0});
}

}  // namespace qf::bench
