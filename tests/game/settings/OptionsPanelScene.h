#pragma once
// The options panel built in code for tests: a drone, a "Cameras" object with a first-person
// camera, the panel with twelve labelled sliders and six toggles bound to the controller's
// setters, and a preference store that records every write.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/prefs/MemoryPreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Event.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/settings/CameraSwitch.h"
#include "game/settings/OptionsMenuController.h"
#include "support/TestScenes.h"

namespace qf::test {

/// An in-memory store that also keeps the order of its writes as "key=value".
class RecordingStore final : public PreferenceStore {
 public:
  std::vector<std::string> writes;
  bool hasKey(const std::string& k) const override { return store_.hasKey(k); }
  float getFloat(const std::string& k, float f) const override { return store_.getFloat(k, f); }
  std::int32_t getInt(const std::string& k, std::int32_t f) const override { return store_.getInt(k, f); }
  std::string getString(const std::string& k, const std::string& f) const override {
    return store_.getString(k, f);
  }
  void setFloat(const std::string& k, float v) override {
    writes.push_back(k + "=" + std::to_string(v));
    store_.setFloat(k, v);
  }
  void setInt(const std::string& k, std::int32_t v) override {
    writes.push_back(k + "=" + std::to_string(v));
    store_.setInt(k, v);
  }
  void setString(const std::string& k, const std::string& v) override {
    writes.push_back(k + "=" + v);
    store_.setString(k, v);
  }
  bool deleteKey(const std::string& k) override { return store_.deleteKey(k); }
  std::optional<PrefEntry> entry(const std::string& k) const override { return store_.entry(k); }
  std::vector<PrefEntry> entries() const override { return store_.entries(); }

 private:
  MemoryPreferenceStore store_;
};

/// How the test panel sets up one slider: its widget field, range, scene value and setter.
struct SliderSpec {
  Ref<Slider> OptionsMenuController::*widget;
  const char* key;
  const char* setter;
  float minValue, maxValue, value;
};

/// The sliders in the stored format's order; ranges wide enough for every value the tests use.
inline const std::vector<SliderSpec>& sliderSpecs() {
  using O = OptionsMenuController;
  static const std::vector<SliderSpec> specs{
      {&O::tiltSensitivitySlider, "tiltSensitivity", "setTiltSensitivity", 0, 1000, 200},
      {&O::yawSensitivitySlider, "yawSensitivity", "setYawSensitivity", 0, 1000, 120},
      {&O::heightSensitivitySlider, "heightSensitivity", "setHeightSensitivity", 0, 5000, 1500},
      {&O::tiltRateKpSlider, "tiltRateKp", "setTiltRateKp", 0, 100, 25},
      {&O::yawRateKpSlider, "yawRateKp", "setYawRateKp", 0, 100, 8},
      {&O::tiltAngleSlider, "tiltAngle", "setTiltAngle", 0, 60, 30},
      {&O::verticalSpeedSlider, "verticalSpeed", "setVerticalSpeed", 0, 10, 3},
      {&O::tiltAngleKpSlider, "tiltAngleKp", "setTiltAngleKp", 0, 100, 7},
      {&O::yawAngleKpSlider, "yawAngleKp", "setYawAngleKp", 0, 100, 2},
      {&O::verticalSpeedKpSlider, "verticalSpeedKp", "setVerticalSpeedKp", 0, 100, 2},
      {&O::cameraTiltSlider, "cameraTilt", "setCameraTilt", -30, 60, 15},
      {&O::cameraFOVSlider, "cameraFOV", "setCameraFOV", 30, 150, 90},
  };
  return specs;
}

struct ToggleSpec {
  Ref<Toggle> OptionsMenuController::*widget;
  const char* key;
  const char* setter;
  bool isOn;
};

inline const std::vector<ToggleSpec>& toggleSpecs() {
  using O = OptionsMenuController;
  static const std::vector<ToggleSpec> specs{
      {&O::squareMappingToggle, "squareMapping", "setSquareMapping", false},
      {&O::axisToggleT, "invertAxisT", "setInvertAxisT", false},
      {&O::axisToggleR, "invertAxisR", "setInvertAxisR", false},
      {&O::axisToggleE, "invertAxisE", "setInvertAxisE", false},
      {&O::axisToggleA, "invertAxisA", "setInvertAxisA", false},
      {&O::enableStabilizationToggle, "enableStabilization", "setEnableStabilization", true},
  };
  return specs;
}

/// Binds `event` to `method` of the OptionsMenuController on `target`, passing the event's value.
inline void bindToPanel(EventField& event, GameObject& target, const char* method) {
  EventBinding b;
  b.target.bind(&target);
  b.targetName = target.name();
  b.component = "OptionsMenuController";
  b.method = method;
  ASSERT_EQ(checkBinding(event, b), "");
  event.bindings.push_back(b);
}

/// The panel scene. Screen layout (800 x 480 canvas, one pixel per unit): slider i spans
/// x 100..300, y 20 + 36 i .. 40 + 36 i; toggle j spans x 400..430, y 20 + 40 j .. 50 + 40 j.
class OptionsPanelTest : public testing::Test {
 protected:
  OptionsPanelTest() {
    registerGameComponents(w.registry());
    w.setPrefs(store);
    addSticks(w);
    drone = addDrone(w);
    GameObject& cameras = w.createObject("Cameras");
    GameObject& fpv = w.createObject("FPVCamera", &cameras.transform());
    fpvCamera = &fpv.addComponent<Camera>();
    cameraSwitch = &cameras.addComponent<CameraSwitch>();
    cameraSwitch->FPVCamera = fpvCamera;

    GameObject& canvas = *w.find("Canvas");
    panel = &w.createObject("OptionsPanel", &canvas.transform());
    auto& panelRect = panel->addComponent<RectTransform>();
    panelRect.anchorMin = {0.f, 0.f};
    panelRect.anchorMax = {1.f, 1.f};
    panelRect.sizeDelta = {0.f, 0.f};
    panel->addComponent<Image>();
    panel->setActive(false);

    controllerObject = &w.createObject("Options");
    options = &controllerObject->addComponent<OptionsMenuController>();
    options->optionsPanel = panel;
    for (std::size_t i = 0; i < sliderSpecs().size(); ++i) {
      const SliderSpec& s = sliderSpecs()[i];
      GameObject& o = element(s.key, {100.f, 20.f + 36.f * static_cast<float>(i)}, {200.f, 20.f});
      Slider& slider = o.addComponent<Slider>();
      slider.minValue = s.minValue;
      slider.maxValue = s.maxValue;
      slider.setValueWithoutNotify(s.value);
      GameObject& label = w.createObject("Label", &o.transform());
      label.addComponent<Text>().text = "scene text";
      bindToPanel(slider.onValueChanged, *controllerObject, s.setter);
      options->*s.widget = &slider;
      sliders[s.key] = &slider;
    }
    for (std::size_t j = 0; j < toggleSpecs().size(); ++j) {
      const ToggleSpec& t = toggleSpecs()[j];
      GameObject& o = element(t.key, {400.f, 20.f + 40.f * static_cast<float>(j)}, {30.f, 30.f});
      Toggle& toggle = o.addComponent<Toggle>();
      toggle.setIsOnWithoutNotify(t.isOn);
      bindToPanel(toggle.onValueChanged, *controllerObject, t.setter);
      options->*t.widget = &toggle;
      toggles[t.key] = &toggle;
    }
    w.input().addSource(keys);
    w.runPendingCreation();
  }

  GameObject& element(const char* name, Vector2 lowerLeft, Vector2 size) {
    GameObject& o = w.createObject(name, &panel->transform());
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0.f, 0.f};
    r.anchoredPosition = lowerLeft;
    r.sizeDelta = size;
    o.addComponent<Image>();
    return o;
  }

  /// Presses and releases "Cancel" over two frames.
  void pressCancel() {
    keys->setButton("Cancel", true);
    w.runFrame(0, 0.016f);
    keys->setButton("Cancel", false);
    w.runFrame(0, 0.016f);
  }
  /// Opens the panel with "Cancel" after handing it the drone.
  void open() {
    options->SetDrone(*drone.object);
    pressCancel();
    ASSERT_TRUE(options->initialized);
  }

  Slider& slider(const std::string& key) { return *sliders.at(key); }
  Toggle& toggle(const std::string& key) { return *toggles.at(key); }
  /// The text of a slider's label.
  std::string label(const std::string& key) {
    return slider(key).gameObject().componentInChildren<Text>()->text;
  }

  World w;
  std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
  std::shared_ptr<ScriptedInput> keys = std::make_shared<ScriptedInput>();
  Drone drone;
  Camera* fpvCamera = nullptr;
  CameraSwitch* cameraSwitch = nullptr;
  GameObject* panel = nullptr;
  GameObject* controllerObject = nullptr;
  OptionsMenuController* options = nullptr;
  std::map<std::string, Slider*> sliders;  ///< by key
  std::map<std::string, Toggle*> toggles;  ///< by key
};

}  // namespace qf::test
