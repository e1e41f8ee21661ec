#include "game/settings/DroneStyle.h"

#include <array>
#include <string>

#include "core/math/Random.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"

namespace qf {

void DroneStyle::describe(FieldVisitor& v) {
  v.reference("nose", nose);
  v.reference("top", top);
  v.reference("propFL", propFL);
  v.reference("propFR", propFR);
}

void DroneStyle::describeOperations(OperationVisitor& v) {
  v.operation("SetColor", this, &DroneStyle::SetColor);
  v.operation("paintRandomColor", this, &DroneStyle::paintRandomColor);
}

void DroneStyle::SetColor(Color color) {
  droneColor = color;
  const std::array<std::pair<const char*, const Ref<GameObject>*>, 4> parts{
      {{"nose", &nose}, {"top", &top}, {"propFL", &propFL}, {"propFR", &propFR}}};
  for (const auto& [name, part] : parts) {
    GameObject& o =
        required(part->get(), (std::string("DroneStyle: the part ") + name + " is not set").c_str());
    auto& renderer = required(o.component<ShapeRenderer>(),
                              ("DroneStyle: the part \"" + o.name() + "\" has no ShapeRenderer").c_str());
    renderer.material.setColor("_Color", droneColor);
  }
}

Color DroneStyle::PickRandomColor() {
  const std::array<Color, 3> colors{bebopBlue, bebopRed, bebopYellow};
  return colors[static_cast<std::size_t>(random::range(0, 3))];
}

}  // namespace qf
