#include "app/render/ViewMath.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace qf::app {

glm::mat3 rotationMatrix(Quaternion q) {
  // The columns are the images of the body axes.
  const glm::vec3 x = toGlm(q * Vector3{1, 0, 0});
  const glm::vec3 y = toGlm(q * Vector3{0, 1, 0});
  const glm::vec3 z = toGlm(q * Vector3{0, 0, 1});
  return glm::mat3(x, y, z);
}

glm::mat4 modelMatrix(Vector3 position, Quaternion rotation, Vector3 center, Vector3 size) {
  glm::mat4 m(rotationMatrix(rotation));
  m[3] = glm::vec4(toGlm(position), 1.f);
  m = glm::translate(m, toGlm(center));
  return glm::scale(m, toGlm(size));
}

glm::mat4 viewMatrix(Vector3 eye, Quaternion rotation) {
  // Inverse of a rigid pose: transpose the rotation, turn the translation back.
  const glm::mat3 rt = glm::transpose(rotationMatrix(rotation));
  glm::mat4 v(rt);
  v[3] = glm::vec4(-(rt * toGlm(eye)), 1.f);
  return v;
}

glm::mat4 projectionMatrix(float fovYDeg, float aspect, float nearClip, float farClip) {
  return glm::perspectiveLH_NO(glm::radians(fovYDeg), aspect, nearClip, farClip);
}

Quaternion lookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = normalized(forward);
  if (f.sqrLength() == 0.f) return {};
  Vector3 r = normalized(cross(up, f));
  if (r.sqrLength() == 0.f) r = normalized(cross(Vector3{0, 0, 1}, f));  // looking straight up or down
  const Vector3 u = cross(f, r);
  const glm::quat q = glm::quat_cast(glm::mat3(toGlm(r), toGlm(u), toGlm(f)));
  return Quaternion{q.x, q.y, q.z, q.w}.normalized();
}

}  // namespace qf::app
