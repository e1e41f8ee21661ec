// The bare-Bullet benchmark body stepped in ODE instead: same box, mass, inertia, height, ground
// contact, step and per-step body-frame force and torque, so the steps/s figures compare engines.

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <cmath>

namespace {

constexpr int kMaxContacts = 4;
constexpr dReal kStep = 0.001;

/// Owns ODE's global state and the world, space, contact group, ground and box of one run.
class OdeScene {
 public:
  OdeScene() {
    initialised_ = dInitODE2(0) != 0;
    if (!initialised_) return;
    world_ = dWorldCreate();
    dWorldSetGravity(world_, 0, -9.81, 0);
    // With two geoms the all-pairs space is ODE's cheapest broadphase (a hash space costs ~50% more
    // per step in the air).
    space_ = dSimpleSpaceCreate(nullptr);
    contacts_ = dJointGroupCreate(0);
    dCreatePlane(space_, 0, 1, 0, 0);
    body_ = dBodyCreate(world_);
    dMass mass;
    dMassSetParameters(&mass, 0.4, 0, 0, 0, 0.0012, 0.0015, 0.001, 0, 0, 0);
    dBodySetMass(body_, &mass);
    dBodySetPosition(body_, 0, 20, 0);
    dGeomSetBody(dCreateBox(space_, 0.25, 0.06, 0.25), body_);
  }
  ~OdeScene() {
    if (!initialised_) return;
    dJointGroupDestroy(contacts_);
    dSpaceDestroy(space_);  // also destroys the geoms it holds
    dWorldDestroy(world_);  // also destroys the body
    dCloseODE();
  }
  OdeScene(const OdeScene&) = delete;
  OdeScene& operator=(const OdeScene&) = delete;

  /// False when ODE's global data could not be set up; nothing else is usable then.
  bool ok() const { return initialised_; }
  dBodyID body() const { return body_; }

  /// Collides, then advances one fixed step. The iterative stepper is the cheaper of ODE's two once the
  /// box rests on the ground, and the exact one reports LCP errors on that contact.
  void step() {
    dSpaceCollide(space_, this, &OdeScene::nearCallback);
    dWorldQuickStep(world_, kStep);
    dJointGroupEmpty(contacts_);
  }

 private:
  static void nearCallback(void* self, dGeomID a, dGeomID b) {
    auto& scene = *static_cast<OdeScene*>(self);
    dContact contact[kMaxContacts] = {};
    const int n = dCollide(a, b, kMaxContacts, &contact[0].geom, sizeof(dContact));
    for (int i = 0; i < n; ++i) {
      // Bullet multiplies the two bodies' default friction of 0.5.
      contact[i].surface.mu = 0.25;
      const dJointID joint = dJointCreateContact(scene.world_, scene.contacts_, &contact[i]);
      dJointAttach(joint, dGeomGetBody(a), dGeomGetBody(b));
    }
  }

  bool initialised_ = false;
  dWorldID world_ = nullptr;
  dSpaceID space_ = nullptr;
  dJointGroupID contacts_ = nullptr;
  dBodyID body_ = nullptr;
};

void BM_OdePeer(benchmark::State& state) {
  OdeScene scene;
  if (!scene.ok()) {
    state.SkipWithError("ODE could not be initialised");
    return;
  }
  const dBodyID body = scene.body();
  dReal sign = 1;  // the torque flips every step: the body wobbles in the air, never lands
  for (auto _ : state) {
    // The Rel variants rotate body-frame vectors by the body's current rotation.
    dBodyAddRelForce(body, 0, 3.924, 0);
    dBodyAddRelTorque(body, sign * 0.0001, 0, sign * -0.0002);
    scene.step();
    sign = -sign;
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Position and orientation together: at hover a short run turns the body before it shifts it.
  const dReal* pos = dBodyGetPosition(body);
  const dReal* quat = dBodyGetQuaternion(body);
  const dReal moved = std::abs(pos[0]) + std::abs(pos[1] - 20) + std::abs(pos[2]) + std::abs(quat[0] - 1) +
                      std::abs(quat[1]) + std::abs(quat[2]) + std::abs(quat[3]);
  if (!std::isfinite(moved) || (state.iterations() > 0 && moved == 0))
    state.SkipWithError("ODE peer body did not move");
}

BENCHMARK(BM_OdePeer);

}  // namespace
