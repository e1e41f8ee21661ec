#include "app/input/RcProfile.h"

#include "core/prefs/PreferenceStore.h"

namespace qf::app {
namespace {

/// Default dead zone of transmitter sticks: their gimbals centre precisely.
constexpr float kRcDeadZone = 0.02f;

const char* const kCalibrationFields[] = {"min", "center", "max", "deadzone", "invert", "axis"};

int defaultAxis(StickRole role) {
  switch (role) {
    case StickRole::Roll:
      return 0;
    case StickRole::Pitch:
      return 1;
    case StickRole::Throttle:
      return 2;
    case StickRole::Yaw:
      return 3;
  }
  return -1;
}

}  // namespace

const char* roleKey(StickRole role) {
  switch (role) {
    case StickRole::Throttle:
      return "throttle";
    case StickRole::Yaw:
      return "yaw";
    case StickRole::Pitch:
      return "pitch";
    case StickRole::Roll:
      return "roll";
  }
  return "?";
}

const char* roleLabel(StickRole role) {
  switch (role) {
    case StickRole::Throttle:
      return "Throttle";
    case StickRole::Yaw:
      return "Yaw";
    case StickRole::Pitch:
      return "Pitch";
    case StickRole::Roll:
      return "Roll";
  }
  return "?";
}

RcProfile RcProfile::defaults(int axisCount) {
  RcProfile p;
  for (StickRole r : kStickRoles) {
    AxisBinding& b = p.binding(r);
    const int axis = defaultAxis(r);
    b.axis = axis < axisCount ? axis : -1;
    b.calibration.deadZone = kRcDeadZone;
  }
  return p;
}

RcSticks RcProfile::evaluate(std::span<const float> raw) const {
  auto reading = [&](StickRole r, float idle, bool throttle) {
    const AxisBinding& b = binding(r);
    if (b.axis < 0 || static_cast<std::size_t>(b.axis) >= raw.size()) return idle;
    const float v = raw[static_cast<std::size_t>(b.axis)];
    return throttle ? b.calibration.fullTravel(v) : b.calibration.centred(v);
  };
  RcSticks s;
  s.throttle = reading(StickRole::Throttle, -1.f, true);
  s.yaw = reading(StickRole::Yaw, 0.f, false);
  s.pitch = reading(StickRole::Pitch, 0.f, false);
  s.roll = reading(StickRole::Roll, 0.f, false);
  return s;
}

std::string rcKeyPrefix(const std::string& guid) {
  return "rc." + guid + ".";
}

bool hasSavedRcProfile(const PreferenceStore& prefs, const std::string& guid) {
  const std::string prefix = rcKeyPrefix(guid);
  for (StickRole r : kStickRoles) {
    if (prefs.hasKey(prefix + roleKey(r) + ".axis")) return true;
  }
  return false;
}

RcProfile loadRcProfile(const PreferenceStore& prefs, const std::string& guid, int axisCount) {
  const RcProfile fallback = RcProfile::defaults(axisCount);
  RcProfile p = fallback;
  const std::string prefix = rcKeyPrefix(guid);
  for (StickRole r : kStickRoles) {
    const std::string k = prefix + roleKey(r) + ".";
    AxisBinding& b = p.binding(r);
    const int axis = prefs.getInt(k + "axis", b.axis);
    b.axis = axis >= -1 && axis < axisCount ? axis : fallback.binding(r).axis;
    AxisCalibration c = b.calibration;
    c.min = prefs.getFloat(k + "min", c.min);
    c.center = prefs.getFloat(k + "center", c.center);
    c.max = prefs.getFloat(k + "max", c.max);
    c.deadZone = prefs.getFloat(k + "deadzone", c.deadZone);
    c.invert = prefs.getInt(k + "invert", c.invert ? 1 : 0) != 0;
    if (c.valid(r != StickRole::Throttle)) {
      b.calibration = c;
    } else {
      // Keep the direction the pilot chose; only the numbers were unusable.
      b.calibration.invert = c.invert;
    }
  }
  auto button = [&](const char* name, int fallbackButton) {
    const int v = prefs.getInt(prefix + name + ".button", fallbackButton);
    return v >= -1 ? v : -1;
  };
  p.restartButton = button("restart", -1);
  p.cameraButton = button("cameraswitch", -1);
  return p;
}

void saveRcProfile(PreferenceStore& prefs, const std::string& guid, const RcProfile& profile) {
  const std::string prefix = rcKeyPrefix(guid);
  for (StickRole r : kStickRoles) {
    const std::string k = prefix + roleKey(r) + ".";
    const AxisBinding& b = profile.binding(r);
    prefs.setInt(k + "axis", b.axis);
    prefs.setFloat(k + "min", b.calibration.min);
    prefs.setFloat(k + "center", b.calibration.center);
    prefs.setFloat(k + "max", b.calibration.max);
    prefs.setFloat(k + "deadzone", b.calibration.deadZone);
    prefs.setInt(k + "invert", b.calibration.invert ? 1 : 0);
  }
  prefs.setInt(prefix + "restart.button", profile.restartButton);
  prefs.setInt(prefix + "cameraswitch.button", profile.cameraButton);
}

void forgetRcProfile(PreferenceStore& prefs, const std::string& guid) {
  const std::string prefix = rcKeyPrefix(guid);
  for (StickRole r : kStickRoles) {
    for (const char* field : kCalibrationFields) prefs.deleteKey(prefix + roleKey(r) + "." + field);
  }
  prefs.deleteKey(prefix + "restart.button");
  prefs.deleteKey(prefix + "cameraswitch.button");
}

}  // namespace qf::app
