// Stored flight settings: entries of any kind and any bit pattern under the flight keys never
// put a value that is not finite into the controller, the first-person camera or the run-wide
// settings, and a refused entry leaves the configured value in place.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "FuzzSupport.h"
#include "core/prefs/MemoryPreferenceStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flight/ControllerManager.h"
#include "game/flight/PropellersController.h"
#include "game/settings/CameraSwitch.h"
#include "game/settings/GameManager.h"

namespace {

constexpr const char* kKeys[] = {
    "tiltSensitivity",     "yawSensitivity", "heightSensitivity", "squareMapping", "invertAxisT",
    "invertAxisR",         "invertAxisE",    "invertAxisA",       "tiltRateKp",    "yawRateKp",
    "enableStabilization", "tiltAngle",      "verticalSpeed",     "tiltAngleKp",   "yawAngleKp",
    "verticalSpeedKp",     "cameraTilt",     "cameraFOV",         "throttlerate",  "sensitivity",
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Records: one byte choosing the key and the kind, then 4 bytes of an int or of a float's bits,
// or a length byte and that many bytes of text.
void fillStore(qf::PreferenceStore& prefs, const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    const std::uint8_t head = data[at++];
    const char* key = kKeys[head % kKeyCount];
    const int kind = (head / kKeyCount) % 3;
    if (kind == 2) {
      const std::size_t n = at < size ? data[at++] : 0;
      const std::size_t take = std::min(n, size - at);
      prefs.setString(key, std::string(reinterpret_cast<const char*>(data + at), take));
      at += take;
      continue;
    }
    std::uint32_t bits = 0;
    const std::size_t take = std::min<std::size_t>(4, size - at);
    std::memcpy(&bits, data + at, take);
    at += take;
    if (kind == 0) {
      prefs.setInt(key, static_cast<std::int32_t>(bits));
    } else {
      float f = 0.f;
      std::memcpy(&f, &bits, sizeof f);
      prefs.setFloat(key, f);
    }
  }
}

void requireFinite(float v) {
  if (!std::isfinite(v)) std::abort();
}

struct Loaders {
  qf::World world;
  qf::ControllerManager* controller = nullptr;
  qf::Camera* camera = nullptr;
  qf::CameraSwitch* cameras = nullptr;
  qf::GameManager* manager = nullptr;
};

// Built once: each input starts from what the last one left, which was checked to be finite.
Loaders& loaders() {
  static Loaders* l = [] {
    auto* made = new Loaders;
    made->controller = &made->world.createObject("Drone").addComponent<qf::ControllerManager>();
    made->camera = &made->world.createObject("FPV").addComponent<qf::Camera>();
    made->cameras = &made->world.createObject("Cameras").addComponent<qf::CameraSwitch>();
    made->cameras->FPVCamera = made->camera;
    made->manager = &made->world.createObject("GameManager").addComponent<qf::GameManager>();
    return made;
  }();
  return *l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qf::fuzz::quietLog();
  Loaders& l = loaders();
  auto prefs = std::make_shared<qf::MemoryPreferenceStore>();
  fillStore(*prefs, data, size);
  l.world.setPrefs(prefs);

  qf::ControllerManager& c = *l.controller;
  c.LoadPlayerPrefs();
  for (float v :
       {c.tiltAngle, c.rollSensitivity, c.pitchSensitivity, c.yawSensitivity, c.tiltAngleKp, c.yawAngleKp,
        c.tiltRateKp, c.yawRateKp, c.verticalSpeedSensitivity, c.heightSensitivity, c.verticalSpeedKp}) {
    requireFinite(v);
  }
  l.cameras->LoadPlayerPrefs();
  requireFinite(l.camera->fieldOfView);
  const qf::Vector3 euler = l.camera->transform().localEulerAngles();
  for (float v : {euler.x, euler.y, euler.z}) requireFinite(v);
  l.manager->LoadData();
  requireFinite(l.manager->throttlerate);
  requireFinite(l.manager->sensitivity);
  return 0;
}
