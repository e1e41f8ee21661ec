#include "game/settings/GameSettings.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/settings/GameManager.h"

namespace qf {
namespace {

GameManager& manager() {
  return required(GameManager::instance, "GameSettings: no GameManager has started");
}

}  // namespace

void GameSettings::describe(FieldVisitor& v) {
  v.field("maxThrottle", maxThrottle);
  v.field("maxSensitivity", maxSensitivity);
  v.reference("throttleSlider", throttleSlider);
  v.reference("sensitivitySlider", sensitivitySlider);
}

void GameSettings::describeOperations(OperationVisitor& v) {
  v.operation("SetThrottleRate", this, &GameSettings::SetThrottleRate);
  v.operation("SetSensitivity", this, &GameSettings::SetSensitivity);
  v.operation("SaveSettings", this, &GameSettings::SaveSettings);
}

void GameSettings::lateCreate() {
  const GameManager* m = GameManager::instance;
  if (!m) return;
  required(throttleSlider.get(), "GameSettings: throttleSlider is not set")
      .setValue(m->throttlerate / maxThrottle);
  required(sensitivitySlider.get(), "GameSettings: sensitivitySlider is not set")
      .setValue(m->sensitivity / maxSensitivity);
}

void GameSettings::SetThrottleRate() {
  GameManager& m = manager();
  m.throttlerate =
      required(throttleSlider.get(), "GameSettings: throttleSlider is not set").value() * maxThrottle;
  m.SaveData();
}

void GameSettings::SetSensitivity() {
  GameManager& m = manager();
  m.sensitivity = required(sensitivitySlider.get(), "GameSettings: sensitivitySlider is not set").value() *
                  maxSensitivity;
  m.SaveData();
}

void GameSettings::SaveSettings() {
  SetThrottleRate();
  SetSensitivity();
  world().loadSceneAsync("MainMenu");
}

}  // namespace qf
