#pragma once
// Keeps the drone findable from a distant view: where it is small on the picture a ring is drawn
// around it, and where it is outside the picture (or behind the view) an arrow at the picture's
// edge points the way to it. Worked out from the view's pose without touching ImGui.

#include <optional>

#include "app/render/SceneQuery.h"
#include "core/math/Vector2.h"

namespace qf::app {

struct DroneMarker {
  Vector2 at;              ///< ring centre, or the arrow's tip at the edge (px, top-left origin, y down)
  Vector2 direction;       ///< off screen: unit direction from the picture's centre toward the drone
  bool offScreen = false;  ///< an arrow at the edge instead of a ring
  float radius = 0.f;      ///< ring radius or arrow size (px)
};

/// The marker for a drone at `drone` (m, world) of about `droneSize` metres seen from `view` on
/// a picture of `screen` pixels; none where the drone is large enough to see, or where the view
/// rides on the drone (closer than a metre).
std::optional<DroneMarker> droneMarker(const ViewPose& view, Vector3 drone, Vector2 screen,
                                       float droneSize = 0.3f);

}  // namespace qf::app
