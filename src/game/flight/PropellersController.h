#pragma once
// The drone's four-motor model, linearised around a hover speed of 8200 RPM: mixes the flight
// controller's five commands into four motor speeds and sums the rotors' force and torque in the
// body frame. Motors: 0 front left, 1 front right, 2 rear right, 3 rear left.

#include <array>

#include "core/math/Vector3.h"
#include "core/math/Vector4.h"
#include "engine/scene/Component.h"

namespace qf {

class PropellersController : public Component {
 public:
  QF_COMPONENT(PropellersController)

  float maxRPM = 12000.f;                      ///< upper limit of every motor speed (RPM)
  Vector4 RPM;                                 ///< current motor speeds after limits and run mask (RPM)
  std::array<Vector3, 4> propellersPositions;  ///< rotor positions, body frame (m), set at creation
  Vector4 propellersCW;                        ///< spin sign per rotor, set at creation
  Vector3 thrustModel;   ///< thrust T(n) = x n^2 + y n + z (N at n RPM), set at creation
  Vector3 torqueModel;   ///< drag torque Q(n) = x n^2 + y n + z (N m), set at creation
  Vector4 motorStarted;  ///< run mask: 1 running, 0 stopped
  Vector3 totalForce;    ///< sum of rotor forces of the last ApplyForces, body frame (N)
  Vector3 totalTorque;   ///< sum of rotor torques about the body origin, body frame (N m)
  float b0_roll = 0.f;   ///< roll angular acceleration per RPM of differential speed
  float b0_pitch = 0.f;  ///< pitch angular acceleration per RPM
  float b0_yaw = 0.f;    ///< yaw angular acceleration per RPM
  float b0_z = 0.f;      ///< vertical acceleration per RPM of common speed

  void describe(FieldVisitor& v) override;
  void create() override;

  /// Sets the four motor speeds from a base speed (RPM), a climb command (m/s^2) and roll, pitch
  /// and yaw commands (rad/s^2 about the flight axes), then recomputes the totals.
  void MixRPM(float heightFeedforward, float heightCommand, float rollCommand, float pitchCommand,
              float yawCommand);
  /// Recomputes totalForce and totalTorque from RPM.
  void ApplyForces();
  /// Signed speed of motor i (RPM times its spin sign); i outside 0..3 throws std::out_of_range.
  float getRPM(int i) const;
  /// Sum of the squared motor speeds.
  float getPower() const;
  /// 4 * maxRPM^2.
  float getMaxPower() const;
  /// Stops (or starts) every motor from the next MixRPM; the argument selects nothing.
  void stopMotor(int motor);
  void startMotor(int motor);
  Vector3 getTotalForce() const { return totalForce; }
  Vector3 getTotalTorque() const { return totalTorque; }
};

}  // namespace qf
