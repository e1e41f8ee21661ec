#pragma once
// A decoded picture: 8-bit red, green, blue, alpha per pixel, rows top to bottom.

#include <cstdint>
#include <vector>

namespace qf {

struct RgbaImage {
  int width = 0;                     ///< pixels
  int height = 0;                    ///< pixels
  std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes, first row is the top one

  bool empty() const { return width == 0 || height == 0; }
};

}  // namespace qf
