#include "game/settings/GameManager.h"

#include "core/prefs/PreferenceStore.h"
#include "core/prefs/StoredSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

constexpr const char* kThrottleRateKey = "throttlerate";
constexpr const char* kSensitivityKey = "sensitivity";
constexpr float kDefaultThrottleRate = 15.f;
constexpr float kDefaultSensitivity = 100.f;

}  // namespace

void GameManager::describe(FieldVisitor& v) {
  v.field("isrunning", isrunning);
  v.field("currentScene", currentScene);
  v.field("throttlerate", throttlerate);
  v.field("sensitivity", sensitivity);
}

void GameManager::describeOperations(OperationVisitor& v) {
  v.operation("LoadData", this, &GameManager::LoadData);
  v.operation("SaveData", this, &GameManager::SaveData);
}

void GameManager::create() {
  world().keepAcrossLoads(gameObject());
  instance = this;
  LoadData();
}

void GameManager::onDestroyed() {
  if (instance == this) instance = nullptr;
}

void GameManager::LoadData() {
  const PreferenceStore& prefs = world().prefs();
  throttlerate = readFloatSetting(prefs, kThrottleRateKey).value_or(kDefaultThrottleRate);
  sensitivity = readFloatSetting(prefs, kSensitivityKey).value_or(kDefaultSensitivity);
}

void GameManager::SaveData() {
  PreferenceStore& prefs = world().prefs();
  prefs.setFloat(kThrottleRateKey, throttlerate);
  prefs.setFloat(kSensitivityKey, sensitivity);
}

}  // namespace qf
