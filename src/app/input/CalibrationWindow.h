#pragma once
// The in-game device window (F2): every detected pad and joystick with name, GUID, axis count and
// live readings; pads show their SDL mapping and dead zone, transmitters open their calibration
// page. A device can be switched between pad and transmitter handling.

#include <optional>

#include "app/input/ConnectedDevices.h"
#include "app/input/TransmitterCalibration.h"

namespace qf::app {

class CalibrationWindow {
 public:
  CalibrationWindow(ConnectedDevices& devices, PreferenceStore& prefs) : devices_(devices), prefs_(prefs) {}

  bool isOpen() const { return open_; }
  /// Opens or closes the window; closing drops unsaved transmitter edits.
  void setOpen(bool open);
  /// Once per frame before the devices are read (calibration ends, live profile).
  void update();
  /// Inside the caller's ImGui frame.
  void draw();

 private:
  void select(SDL_JoystickID id);
  /// Inside the window being drawn: moves it back within the game window.
  void keepInside();
  void drawDeviceList();
  void drawDevice(Device& device);
  void drawPad(Device& device);

  ConnectedDevices& devices_;
  PreferenceStore& prefs_;
  bool open_ = false;
  SDL_JoystickID selected_ = -1;
  std::optional<TransmitterCalibration> transmitter_;  ///< page of the selected transmitter
  std::optional<int> reloaded_;  ///< result of the last mapping-file reload: SDL's count, -1 error
};

}  // namespace qf::app
