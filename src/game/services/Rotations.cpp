#include "game/services/Rotations.h"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

/// Quaternion of the rotation matrix with columns r, u, f (images of x, y, z).
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0.f) {
    const float s = std::sqrt(trace + 1.f) * 2.f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.f + r.x - u.y - f.z) * 2.f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.f + u.y - r.x - f.z) * 2.f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.f + f.z - r.x - u.y) * 2.f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.normalized();
}

}  // namespace

Quaternion lookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = normalized(forward);
  if (f.sqrLength() == 0.f) return Quaternion::identity();
  Vector3 r = cross(up, f);
  if (r.sqrLength() < 1e-12f) {
    // Looking straight along up: no plane to roll into, so turn +z onto f the short way.
    const Vector3 axis = cross(Vector3{0.f, 0.f, 1.f}, f);
    if (axis.sqrLength() < 1e-12f) return f.z > 0.f ? Quaternion::identity() : Quaternion(0.f, 1.f, 0.f, 0.f);
    const float angle = std::acos(std::clamp(f.z, -1.f, 1.f)) * kRadToDeg;
    return Quaternion::angleAxis(angle, axis);
  }
  r = normalized(r);
  const Vector3 u = cross(f, r);
  return fromBasis(r, u, f);
}

Quaternion slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0.f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    // Nearly the same rotation: the arc is flat enough for a normalised straight blend.
    const Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                       a.w + (b.w - a.w) * t};
    return q.normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1.f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}
      .normalized();
}

}  // namespace qf
