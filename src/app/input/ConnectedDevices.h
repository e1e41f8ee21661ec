#pragma once
// The game pads and transmitters that are plugged in, opened through SDL: a device with an SDL
// game-controller mapping is a pad (unless the pilot chose to fly its raw axes), any other
// joystick is a transmitter in USB-joystick mode with its saved axis profile.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "app/input/PadSticks.h"
#include "app/input/RcProfile.h"

namespace qf {
class PreferenceStore;
}

namespace qf::app {

/// One open device. Owned by ConnectedDevices; valid until it is closed.
struct Device {
  enum class Kind { Pad, Transmitter };
  Kind kind = Kind::Pad;
  SDL_JoystickID id = -1;  ///< SDL instance id, unique for the session
  std::string name, guid;
  int axisCount = 0, buttonCount = 0;
  std::vector<float> raw;             ///< this frame's axes, -1..1 (a pad: its six mapped axes)
  std::string mapping;                ///< a pad's SDL mapping line
  bool mappedByControllerDb = false;  ///< SDL knows a pad mapping (the device could be a pad)
  PadSticks pad;                      ///< a pad's stick shaping
  RcProfile profile;                  ///< a transmitter's axes
  bool savedProfile = false;          ///< the profile came from the preference store
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;

  /// The device's source id for the stick arbiter.
  int source() const;
  /// The pad reading of this frame (a pad only).
  PadReading padReading() const;
};

/// Preference keys of a device besides its transmitter profile.
std::string padDeadZoneKey(const std::string& guid);    ///< "pad.<guid>.deadzone" float
std::string asTransmitterKey(const std::string& guid);  ///< "rc.<guid>.transmitter" int 0/1

class ConnectedDevices {
 public:
  explicit ConnectedDevices(PreferenceStore& prefs) : prefs_(prefs) {}
  ~ConnectedDevices();
  ConnectedDevices(const ConnectedDevices&) = delete;
  ConnectedDevices& operator=(const ConnectedDevices&) = delete;

  /// Opens every joystick SDL knows of that is not open yet.
  void openAll();
  /// Opens the joystick at this SDL device index (from an added event) unless it is open.
  Device* open(int deviceIndex);
  /// Closes the device with this instance id; false if it was not open.
  bool close(SDL_JoystickID id);
  /// Closes and opens the device again (after the pilot switched pad / transmitter).
  Device* reopen(SDL_JoystickID id);
  /// Reads every axis of every device.
  void poll();

  Device* find(SDL_JoystickID id) const;
  const std::vector<std::unique_ptr<Device>>& all() const { return devices_; }

 private:
  PreferenceStore& prefs_;
  std::vector<std::unique_ptr<Device>> devices_;
};

}  // namespace qf::app
