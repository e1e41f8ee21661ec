#pragma once
// Draws the flight readout (a small line at the top centre: height, climb rate, speed and
// the view shown) and the telemetry view (F3: roll, pitch, yaw and climb rate against their
// references over the last seconds) with ImGui, inside the caller's frame.

#include "app/hud/FlightSamples.h"

namespace qf::app {

/// The readout line, when the scene has a drone; `assistHolding` adds that the height is held.
void drawFlightReadout(const FlightSamples& samples, bool assistHolding);
/// The telemetry window while `open`; its close button clears `open`.
void drawTelemetry(const FlightSamples& samples, bool& open);

}  // namespace qf::app
