#pragma once
// The altitude assist for beginners: while the pilot leaves the throttle alone (no key, pad stick
// or trigger moves it and no finger holds the throttle stick) it moves the throttle stick itself,
// as the devices do, to hold the height the drone had when the pilot let go. Switched by the
// stored setting of AltitudeAssistSetting; the flight controller is not touched.
// (A drone let go while climbing is held where it can stop, see AltitudeHold::engage.)

#include <optional>
#include <span>

#include "app/input/StickArbiter.h"
#include "engine/scene/Ref.h"
#include "game/flight/AltitudeHold.h"
#include "game/flight/ControllerManager.h"

namespace qf {
class World;
}  // namespace qf

namespace qf::app {

class AltitudeAssist {
 public:
  /// A throttle left this close to the bottom means "idle", not "hold here": no assist.
  static constexpr float kIdleZ = -0.98f;

  /// After the arbiter: when the assist is on and the throttle is the pilot's to leave alone,
  /// changes `plan` to hold the height. `demands` are the devices' of this frame.
  void apply(World& world, std::span<const StickDemand> demands, StickPlan& plan);
  /// The throttle stick z where the scene's drone hovers level; none without a drone.
  std::optional<float> hoverZ(World& world);
  /// Whether it held the throttle in the last frame.
  bool holding() const { return hold_.engaged(); }

 private:
  ControllerManager* findDrone(World& world);
  /// The drone's state now; false without a drone or its rigid body.
  bool read(World& world, AltitudeState& s);

  AltitudeHold hold_;
  Ref<ControllerManager> drone_;
};

}  // namespace qf::app
