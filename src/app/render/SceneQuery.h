#pragma once
// What the renderer reads from a running world, gathered without touching OpenGL: the solids to
// draw at their world poses, the ground's height and the pose of the view.

#include <glm/glm.hpp>
#include <vector>

#include "core/math/Color.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector3.h"
#include "engine/render/ShapeRenderer.h"

namespace qf {
class World;
}

namespace qf::app {

struct ShapeDraw {
  Shape shape = Shape::Box;
  glm::mat4 model{1.f};         ///< unit mesh to world
  glm::mat3 normalMatrix{1.f};  ///< unit mesh normals to world (flat axes of size 0 keep theirs)
  Color color;                  ///< the material's main colour
  bool castShadow = true;
  Vector3 worldCenter;  ///< where the solid's centre is (m, world frame)
};

/// Every enabled ShapeRenderer of every running object (active in its hierarchy), in creation order.
std::vector<ShapeDraw> collectShapes(const World& world);

/// Height of the ground plane: the first running PlaneCollider's object, else 0 (m).
float groundHeight(const World& world);

struct ViewPose {
  Vector3 eye;               ///< camera position (m, world frame)
  Quaternion rotation;       ///< camera to world; the camera looks along its +z
  float fieldOfView = 60.f;  ///< vertical (degrees)
  float nearClip = 0.05f;    ///< (m)
  float farClip = 2000.f;    ///< (m)
};

/// The active camera's pose; without one, a view from behind and above the object tagged
/// "Player" looking at it; without that, a view of the origin.
ViewPose chooseView(const World& world);

}  // namespace qf::app
