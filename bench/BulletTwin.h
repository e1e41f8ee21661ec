#pragma once
// The physics of a loaded scene rebuilt straight in Bullet: one collision object per static
// collider, one rigid body per Rigidbody (a lone centred shape as itself, several in a compound),
// stepped the way the engine steps (one step of dt, no sub-steps, bodies awake, static colliders
// asleep). The drone's flight code runs on its Bullet body: each step its pose and velocities go
// into the scene's drone, the ControllerManager's physics step runs (sticks, loops, mixer) and the
// force and torque it asks for are applied to the Bullet body. The yardstick of the engine's own
// cost per step.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace qf {
class World;
class GameObject;
class ControllerManager;
class Rigidbody;
}  // namespace qf

namespace qf::bench {

class BulletTwin {
 public:
  /// Builds the twin of `scene`'s active objects; `scene` itself is never stepped, only its
  /// drone's controller is called.
  explicit BulletTwin(World& scene);
  ~BulletTwin();
  BulletTwin(const BulletTwin&) = delete;
  BulletTwin& operator=(const BulletTwin&) = delete;

  /// One physics step of the scene's fixed step length.
  void step();
  /// Puts the drone back where liftDrone puts the scene's drone.
  void liftDrone();
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int staticCount() const { return static_cast<int>(statics_.size()); }

 private:
  struct Body {
    std::unique_ptr<btRigidBody> rigid;
    float drag = 0.f;
    float angularDrag = 0.f;
  };
  void addObject(GameObject& o);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<Body> bodies_;
  float dt_ = 0.f;
  btRigidBody* drone_ = nullptr;
  GameObject* droneObject_ = nullptr;
  ControllerManager* controller_ = nullptr;
  Rigidbody* droneBody_ = nullptr;
};

}  // namespace qf::bench
