#include "app/hud/DroneMarker.h"

#include <algorithm>
#include <cmath>

namespace qf::app {
namespace {
constexpr float kSmallPixels = 10.f;  ///< below this radius on the picture the drone is hard to find
constexpr float kDegToRad = 0.01745329f;
}  // namespace

std::optional<DroneMarker> droneMarker(const ViewPose& view, Vector3 drone, Vector2 screen, float droneSize) {
  if (screen.x <= 0.f || screen.y <= 0.f) return std::nullopt;
  const Vector3 offset = drone - view.eye;
  if (offset.length() < 1.f) return std::nullopt;      // the first-person view
  const Vector3 p = view.rotation.inverse() * offset;  // x right, y up, z ahead
  const float tanHalf = std::tan(view.fieldOfView * 0.5f * kDegToRad);
  const float aspect = screen.x / screen.y;
  const float unit = std::min(screen.x, screen.y) * 0.025f;  // marker size grows with the window
  if (p.z > 0.f) {
    const float nx = p.x / (p.z * tanHalf * aspect), ny = p.y / (p.z * tanHalf);
    const Vector2 at{(nx + 1.f) * 0.5f * screen.x, (1.f - ny) * 0.5f * screen.y};
    const float margin = unit;
    const bool inside =
        at.x >= margin && at.x <= screen.x - margin && at.y >= margin && at.y <= screen.y - margin;
    if (inside) {
      const float radiusPx = droneSize * 0.5f / (p.z * tanHalf) * screen.y * 0.5f;
      if (radiusPx >= kSmallPixels) return std::nullopt;
      return DroneMarker{at, {}, false, std::max(radiusPx + unit * 0.6f, unit)};
    }
  }
  // Off the picture or behind the view: point from the centre the way the drone lies.
  Vector2 dir{p.x, -p.y};                      // screen y runs down
  if (dir.length() < 1e-6f) dir = {0.f, 1.f};  // straight behind: point down
  dir = dir * (1.f / dir.length());
  const Vector2 centre = screen * 0.5f;
  const float edge = unit * 2.f;
  const float tx = std::abs(dir.x) > 1e-6f ? (centre.x - edge) / std::abs(dir.x) : 1e9f;
  const float ty = std::abs(dir.y) > 1e-6f ? (centre.y - edge) / std::abs(dir.y) : 1e9f;
  return DroneMarker{centre + dir * std::min(tx, ty), dir, true, unit};
}

}  // namespace qf::app
