#pragma once
// The in-flight options panel: twelve sliders and six toggles for the stored flight and camera
// settings. Each change is written to the preference store at once and the drone's controller
// (or the first-person camera) reloads the stored entries; slider labels show the value.
// "Cancel" opens and closes the panel. The scene binds each widget's value-changed event to its
// setter, the reset button to resetDefaults, and calls SetDrone with the drone.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class CameraSwitch;
class ControllerManager;
class Slider;
class Toggle;

class OptionsMenuController final : public Component {
 public:
  QF_COMPONENT(OptionsMenuController)

  bool initialized = false;                  ///< false until the first Initialize; setters inert
  Ref<ControllerManager> controllerManager;  ///< set by SetDrone
  Ref<CameraSwitch> cameraSwitch;            ///< the one on "Cameras", found at creation
  Ref<GameObject> optionsPanel;              ///< the panel's root; open while it is active
  Ref<Slider> tiltSensitivitySlider;         ///< edits "tiltSensitivity"
  Ref<Slider> yawSensitivitySlider;          ///< edits "yawSensitivity"
  Ref<Slider> heightSensitivitySlider;       ///< edits "heightSensitivity"
  Ref<Toggle> squareMappingToggle;           ///< edits "squareMapping"
  Ref<Toggle> axisToggleT;                   ///< edits "invertAxisT"
  Ref<Toggle> axisToggleR;                   ///< edits "invertAxisR"
  Ref<Toggle> axisToggleE;                   ///< edits "invertAxisE"
  Ref<Toggle> axisToggleA;                   ///< edits "invertAxisA"
  Ref<Slider> tiltRateKpSlider;              ///< edits "tiltRateKp"
  Ref<Slider> yawRateKpSlider;               ///< edits "yawRateKp"
  Ref<Toggle> enableStabilizationToggle;     ///< edits "enableStabilization"
  Ref<Slider> tiltAngleSlider;               ///< edits "tiltAngle"
  Ref<Slider> verticalSpeedSlider;           ///< edits "verticalSpeed"
  Ref<Slider> tiltAngleKpSlider;             ///< edits "tiltAngleKp"
  Ref<Slider> yawAngleKpSlider;              ///< edits "yawAngleKp"
  Ref<Slider> verticalSpeedKpSlider;         ///< edits "verticalSpeedKp"
  Ref<Slider> cameraTiltSlider;              ///< edits "cameraTilt"
  Ref<Slider> cameraFOVSlider;               ///< edits "cameraFOV"
  /// The widgets' values when the panel was first initialised (one per widget, in the same order);
  /// resetDefaults returns to them.
  float defaultTiltSensibility = 0.f;
  float defaultYawSensibility = 0.f;
  float defaultHeightSensibility = 0.f;
  bool defaultSquareMapping = false;
  bool defaultInvertAxisT = false;
  bool defaultInvertAxisR = false;
  bool defaultInvertAxisE = false;
  bool defaultInvertAxisA = false;
  float defaultTiltRateKp = 0.f;
  float defaultYawRateKp = 0.f;
  bool defaultEnableStabilization = false;
  float defaultTiltAngle = 0.f;
  float defaultVerticalSpeed = 0.f;
  float defaultTiltAngleKp = 0.f;
  float defaultYawAngleKp = 0.f;
  float defaultVerticalSpeedKp = 0.f;
  float defaultCameraTilt = 0.f;
  float defaultCameraFOV = 0.f;

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;
  /// Finds the CameraSwitch of the object named "Cameras".
  void create() override;
  /// "Cancel" went down this frame: togglePanel.
  void frameStep() override;

  /// Keeps the drone's ControllerManager, then initialises the panel if it is open.
  void SetDrone(GameObject& drone);
  /// Opens a closed panel or closes an open one, then initialises it if that has not happened
  /// yet and it is open (what "Cancel" does; for an on-screen button).
  void togglePanel();

  // Setters for the widgets' events: store the value under its key, write the slider's label and
  // make the controller or camera reload. Inert until initialised.
  void setTiltSensitivity(float value);
  void setYawSensitivity(float value);
  void setHeightSensitivity(float value);
  void setTiltRateKp(float value);
  void setYawRateKp(float value);
  void setTiltAngle(float value);
  void setVerticalSpeed(float value);
  void setTiltAngleKp(float value);
  void setYawAngleKp(float value);
  void setVerticalSpeedKp(float value);
  void setCameraTilt(float value);
  void setCameraFOV(float value);
  void setSquareMapping(bool value);
  void setInvertAxisT(bool value);
  void setInvertAxisR(bool value);
  void setInvertAxisE(bool value);
  void setInvertAxisA(bool value);
  /// Also resets the controller's heading reference when turned on.
  void setEnableStabilization(bool value);

  /// Runs every setter with its captured default, then moves every widget to its stored value
  /// (absent keys read as 0 / off); widgets that change run their setter once more.
  void resetDefaults();

  /// One of the eighteen settings: key, widget, default, setter and label (the table is in the .cpp).
  struct Setting;

 private:
  void Initialize();
  void setFloat(const Setting& s, float value);
  void setFlag(const Setting& s, bool value);
};

}  // namespace qf
