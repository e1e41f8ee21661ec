#pragma once
// A drone's paint: the current colour, applied to four parts of its model (each a ShapeRenderer
// whose own material's "_Color" is set), three fixed paint colours and a random pick among them.
// The game's code never calls it; scene buttons do.

#include "core/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class DroneStyle final : public Component {
 public:
  QF_COMPONENT(DroneStyle)

  Ref<GameObject> nose;    ///< nose part of the model
  Ref<GameObject> top;     ///< top shell
  Ref<GameObject> propFL;  ///< one propeller
  Ref<GameObject> propFR;  ///< another propeller

  static constexpr Color bebopBlue = Color::fromBytes(5, 116, 186);
  static constexpr Color bebopRed = Color::fromBytes(240, 40, 30);
  static constexpr Color bebopYellow = Color::fromBytes(215, 170, 60);

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;

  /// Makes `color` the paint and sets it on nose, top, propFL and propFR, in that order. A part
  /// that is not set or has no ShapeRenderer fails the call with a missing-object error; the parts
  /// before it are painted.
  void SetColor(Color color);
  /// The current paint (bebopBlue until the first SetColor; the parts keep their scene colours).
  Color GetColor() const { return droneColor; }
  /// One of bebopBlue, bebopRed, bebopYellow, drawn uniformly from the shared random source.
  static Color PickRandomColor();
  /// SetColor(PickRandomColor()), for a "random paint" button.
  void paintRandomColor() { SetColor(PickRandomColor()); }

 private:
  Color droneColor = bebopBlue;
};

}  // namespace qf
