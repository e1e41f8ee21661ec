#pragma once
// Rotations the chaser needs that the core quaternion type does not offer: a look-at rotation
// and spherical interpolation.

#include "core/math/Quaternion.h"
#include "core/math/Vector3.h"

namespace qf {

/// The rotation whose forward (+z) axis points along `forward` and whose up (+y) axis lies in the
/// plane of `forward` and `up`, toward `up`. A zero `forward` gives the identity; a `forward`
/// parallel to `up` gives the shortest turn of +z onto it.
Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());

/// Spherical interpolation from `a` (t = 0) to `b` (t = 1) along the shorter arc; t is clamped
/// to 0..1. The result is a unit quaternion.
Quaternion slerp(Quaternion a, Quaternion b, float t);

}  // namespace qf
