#include "app/input/ConnectedDevices.h"

#include <algorithm>

#include "app/input/AxisMath.h"
#include "app/input/StickArbiter.h"
#include "core/log/Log.h"
#include "core/prefs/PreferenceStore.h"

namespace qf::app {
namespace {

constexpr SDL_GameControllerAxis kPadAxes[] = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};

std::string guidText(SDL_JoystickGUID guid) {
  char text[33] = {};
  SDL_JoystickGetGUIDString(guid, text, sizeof text);
  return text;
}

}  // namespace

int Device::source() const {
  return kFirstDeviceSource + id;
}

PadReading Device::padReading() const {
  PadReading r;
  if (raw.size() < 6) return r;
  r.leftX = raw[0];
  r.leftY = raw[1];
  r.rightX = raw[2];
  r.rightY = raw[3];
  r.leftTrigger = raw[4];
  r.rightTrigger = raw[5];
  return r;
}

std::string padDeadZoneKey(const std::string& guid) {
  return "pad." + guid + ".deadzone";
}

std::string asTransmitterKey(const std::string& guid) {
  return "rc." + guid + ".transmitter";
}

ConnectedDevices::~ConnectedDevices() {
  while (!devices_.empty()) close(devices_.back()->id);
}

void ConnectedDevices::openAll() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

Device* ConnectedDevices::open(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0) return nullptr;
  if (Device* d = find(id)) return d;
  auto d = std::make_unique<Device>();
  d->id = id;
  d->guid = guidText(SDL_JoystickGetDeviceGUID(deviceIndex));
  d->mappedByControllerDb = SDL_IsGameController(deviceIndex) == SDL_TRUE;
  const bool asTransmitter = prefs_.getInt(asTransmitterKey(d->guid), 0) != 0;
  if (d->mappedByControllerDb && !asTransmitter) {
    d->controller = SDL_GameControllerOpen(deviceIndex);
    if (d->controller) {
      d->kind = Device::Kind::Pad;
      d->joystick = SDL_GameControllerGetJoystick(d->controller);
      if (char* m = SDL_GameControllerMapping(d->controller)) {
        d->mapping = m;
        SDL_free(m);
      }
      d->pad.setDeadZone(prefs_.getFloat(padDeadZoneKey(d->guid), PadSticks::kDefaultDeadZone));
    }
  }
  if (!d->controller) {
    d->joystick = SDL_JoystickOpen(deviceIndex);
    d->kind = Device::Kind::Transmitter;
  }
  if (!d->joystick) {
    log::error(std::string("input: cannot open joystick ") + std::to_string(deviceIndex) + ": " +
               SDL_GetError());
    return nullptr;
  }
  const char* name = SDL_JoystickName(d->joystick);
  d->name = name ? name : "(unnamed)";
  d->axisCount = std::max(0, SDL_JoystickNumAxes(d->joystick));
  d->buttonCount = std::max(0, SDL_JoystickNumButtons(d->joystick));
  if (d->kind == Device::Kind::Transmitter) {
    d->profile = loadRcProfile(prefs_, d->guid, d->axisCount);
    d->savedProfile = hasSavedRcProfile(prefs_, d->guid);
  }
  log::info("input: " + std::string(d->kind == Device::Kind::Pad ? "game pad" : "joystick") + " \"" +
            d->name + "\" " + d->guid);
  devices_.push_back(std::move(d));
  return devices_.back().get();
}

bool ConnectedDevices::close(SDL_JoystickID id) {
  auto it = std::find_if(devices_.begin(), devices_.end(), [id](const auto& d) { return d->id == id; });
  if (it == devices_.end()) return false;
  Device& d = **it;
  if (d.controller) {
    SDL_GameControllerClose(d.controller);
  } else if (d.joystick) {
    SDL_JoystickClose(d.joystick);
  }
  devices_.erase(it);
  return true;
}

Device* ConnectedDevices::reopen(SDL_JoystickID id) {
  if (!close(id)) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return open(i);
  }
  return nullptr;
}

void ConnectedDevices::poll() {
  for (auto& d : devices_) {
    if (d->controller) {
      d->raw.resize(std::size(kPadAxes));
      for (std::size_t i = 0; i < std::size(kPadAxes); ++i) {
        const Sint16 v = SDL_GameControllerGetAxis(d->controller, kPadAxes[i]);
        const bool trigger =
            kPadAxes[i] == SDL_CONTROLLER_AXIS_TRIGGERLEFT || kPadAxes[i] == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        d->raw[i] = trigger ? unitFromTrigger(v) : unitFromRaw(v);
      }
    } else {
      d->raw.resize(static_cast<std::size_t>(d->axisCount));
      for (int i = 0; i < d->axisCount; ++i) {
        d->raw[static_cast<std::size_t>(i)] = unitFromRaw(SDL_JoystickGetAxis(d->joystick, i));
      }
    }
  }
}

Device* ConnectedDevices::find(SDL_JoystickID id) const {
  for (const auto& d : devices_) {
    if (d->id == id) return d.get();
  }
  return nullptr;
}

}  // namespace qf::app
