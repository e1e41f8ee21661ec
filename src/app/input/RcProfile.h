#pragma once
// How the axes of an RC transmitter in USB-joystick mode fly the drone: which raw axis is the
// throttle, yaw, pitch and roll, each with its calibration, plus optional buttons, kept in the
// preference store under "rc.<joystick GUID>.*".

#include <array>
#include <span>
#include <string>

#include "app/input/AxisCalibration.h"

namespace qf {
class PreferenceStore;
}

namespace qf::app {

enum class StickRole { Throttle, Yaw, Pitch, Roll };
inline constexpr std::array<StickRole, 4> kStickRoles{StickRole::Throttle, StickRole::Yaw, StickRole::Pitch,
                                                      StickRole::Roll};
/// "throttle", "yaw", "pitch", "roll": the role's part of the preference keys.
const char* roleKey(StickRole role);
/// "Throttle", "Yaw", ... for the screen.
const char* roleLabel(StickRole role);

struct AxisBinding {
  int axis = -1;  ///< raw axis index, -1 when the role has no axis
  AxisCalibration calibration;
  bool operator==(const AxisBinding&) const = default;
};

/// The four stick values of a transmitter: throttle over its full travel, the rest centring.
struct RcSticks {
  float throttle = -1.f;  ///< -1 (idle) .. 1
  float yaw = 0.f, pitch = 0.f, roll = 0.f;
};

struct RcProfile {
  std::array<AxisBinding, 4> bindings;  ///< indexed by StickRole
  int restartButton = -1;               ///< raw button index for "Restart", -1 none
  int cameraButton = -1;                ///< raw button index for "CameraSwitch", -1 none

  AxisBinding& binding(StickRole r) { return bindings[static_cast<int>(r)]; }
  const AxisBinding& binding(StickRole r) const { return bindings[static_cast<int>(r)]; }

  /// The usual channel order of transmitters in joystick mode (roll, pitch, throttle, yaw on axes
  /// 0..3), limited to the axes the device has.
  static RcProfile defaults(int axisCount);

  /// Maps raw readings (-1..1, one per axis); roles without an axis, or with an axis the
  /// device lacks, read idle.
  RcSticks evaluate(std::span<const float> raw) const;

  bool operator==(const RcProfile&) const = default;
};

/// Key prefix of a device: "rc.<guid>.".
std::string rcKeyPrefix(const std::string& guid);

/// Whether the store holds a saved profile of this device.
bool hasSavedRcProfile(const PreferenceStore& prefs, const std::string& guid);

/// The saved profile of this device, starting from the defaults for what is missing; an axis
/// index outside 0..axisCount-1 or a calibration that makes no sense falls back to the default.
RcProfile loadRcProfile(const PreferenceStore& prefs, const std::string& guid, int axisCount);

/// Writes every key of the profile under "rc.<guid>." (and no other key).
void saveRcProfile(PreferenceStore& prefs, const std::string& guid, const RcProfile& profile);

/// Deletes the saved keys of this device that saveRcProfile writes; other keys stay.
void forgetRcProfile(PreferenceStore& prefs, const std::string& guid);

}  // namespace qf::app
