#pragma once
// Four floats, one per motor: x = motor 0 (front left), y = 1 (front right), z = 2 (rear right),
// w = 3 (rear left).

#include <stdexcept>
#include <string>

namespace qf {

struct Vector4 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;
  float w = 0.f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  /// Component i (0..3); any other index throws std::out_of_range.
  float& operator[](int i) {
    switch (i) {
      case 0:
        return x;
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      default:
        throw std::out_of_range("Index was out of range: " + std::to_string(i));
    }
  }
  float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

  /// Component-wise product.
  constexpr Vector4 scaled(Vector4 o) const { return {x * o.x, y * o.y, z * o.z, w * o.w}; }
  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace qf
