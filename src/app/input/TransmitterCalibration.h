#pragma once
// The calibration page of one transmitter: live raw axes with the ends and centres seen, which
// axis is which stick (picked from a list or detected by moving the stick), direction, dead zone,
// switches for "Restart" and "CameraSwitch", and saving to the preference store. Edits fly at
// once; unsaved ones are dropped when the page closes.

#include <optional>

#include "app/input/CalibrationSession.h"
#include "app/input/ConnectedDevices.h"

namespace qf::app {

class TransmitterCalibration {
 public:
  /// Starts on `device` (a transmitter) from its current profile.
  TransmitterCalibration(const Device& device, PreferenceStore& prefs);

  SDL_JoystickID deviceId() const { return id_; }
  /// Once per frame before the device is read: widens the ends, finishes a detection and puts
  /// the edited profile on the device.
  void update(Device& device);
  /// Inside an ImGui window.
  void draw(Device& device);
  /// Puts the saved profile back on the device.
  void revert(Device& device);
  /// Whether the device flies a profile that is not saved.
  bool dirty(const Device& device) const { return device.profile != saved_; }

 private:
  void drawAxes(const Device& device);
  void drawRoles(const Device& device);
  void drawButtons(const Device& device);
  void drawActions(Device& device);

  PreferenceStore& prefs_;
  SDL_JoystickID id_;
  CalibrationSession session_;
  RcProfile draft_;  ///< axes, directions and dead zones as edited; ends and centres come from session_
  RcProfile saved_;  ///< as in the store (or the defaults)
  std::optional<StickRole> detecting_;
};

}  // namespace qf::app
