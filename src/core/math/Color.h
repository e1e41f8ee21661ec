#pragma once
// RGBA colour, each component 0..1.

namespace qf {

struct Color {
  float r = 0.f;
  float g = 0.f;
  float b = 0.f;
  float a = 1.f;

  constexpr bool operator==(const Color&) const = default;
  /// The colour whose components are the floats nearest to n / 255.
  static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f,
            static_cast<float>(a) / 255.f};
  }
};

}  // namespace qf
