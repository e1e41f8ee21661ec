#pragma once
// The game's on-screen buttons, drawn with ImGui at the bottom centre: restart the flight, put the
// drone back on its pad and switch the camera. They act through ButtonPulses, like the keys that
// do the same.

#include "app/hud/ButtonPulses.h"

namespace qf::app {

/// Draws the buttons inside the current ImGui frame; clicks go to `pulses`.
/// `cameraSwitch`: whether the scene has views to switch between; `drone`: whether it has a drone
/// to put back on its pad.
void drawHudButtons(ButtonPulses& pulses, bool cameraSwitch, bool drone = false);

}  // namespace qf::app
