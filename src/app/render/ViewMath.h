#pragma once
// Matrices of the scene frame (left-handed: x right, y up, z forward) for drawing: object poses,
// the camera's view and its perspective. Eye space keeps the scene's axes, so the camera looks
// along +z and a point to the camera's right lands on the right of the picture.

#include <glm/glm.hpp>

#include "core/math/Quaternion.h"
#include "core/math/Vector3.h"

namespace qf::app {

inline glm::vec3 toGlm(Vector3 v) {
  return {v.x, v.y, v.z};
}
/// The rotation matrix of q (q * v as a matrix product).
glm::mat3 rotationMatrix(Quaternion q);

/// Object frame to world: translate(position) * rotate(rotation) * translate(center) * scale(size).
glm::mat4 modelMatrix(Vector3 position, Quaternion rotation, Vector3 center, Vector3 size);

/// World to eye for a camera at `eye` turned by `rotation`.
glm::mat4 viewMatrix(Vector3 eye, Quaternion rotation);

/// Eye to clip space; `fovYDeg` is the vertical field of view, depth maps to -1..1.
glm::mat4 projectionMatrix(float fovYDeg, float aspect, float nearClip, float farClip);

/// The rotation whose forward (z) axis is `forward` and whose up axis leans towards `up`.
Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());

}  // namespace qf::app
