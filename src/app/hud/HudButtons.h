#pragma once
// The game's on-screen buttons, drawn with ImGui at the bottom centre: restart the flight and
// switch the camera. They act through ButtonPulses, like the keys that do the same.

#include "app/hud/ButtonPulses.h"

namespace qf::app {

/// Draws the buttons inside the current ImGui frame; clicks go to `pulses`.
/// `cameraSwitch`: whether the scene has views to switch between.
void drawHudButtons(ButtonPulses& pulses, bool cameraSwitch);

}  // namespace qf::app
