#pragma once
// The drag mapping shared by the on-screen sticks: a pointer position over the stick's background
// becomes a stick value (x horizontal, z vertical, length at most 1) and a knob offset.
// The mapping expects the background's pivot at its lower-right corner and the knob anchored at
// the background's centre.

#include <optional>

#include "core/math/Vector3.h"
#include "engine/ui/PointerEvent.h"

namespace qf {

class RectTransform;
class Image;
class GameObject;

/// The parts of a stick: its own image, and the first child's rectangle and image (the knob).
struct StickParts {
  RectTransform* knobRect = nullptr;
  Image* knobImage = nullptr;
  Image* background = nullptr;
};
StickParts findStickParts(const GameObject& stick);

/// The stick value for a pointer event over `background`; none when the position cannot be
/// brought into the background's plane (or the background has no area).
std::optional<Vector3> stickValueAt(const RectTransform& background, const PointerEvent& e);

/// Puts the knob where the value says: (x * width / 2, z * height / 2) from its anchor.
void placeKnob(RectTransform& knob, const RectTransform& background, Vector3 value);

}  // namespace qf
