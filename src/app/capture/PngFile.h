#pragma once
// 8-bit RGB pictures and PNG files of them (libspng). Rows run top to bottom.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qf::app {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  ///< width * height * 3 bytes, top row first

  /// The pixel at column x, row y (0 is the top row); both must be inside.
  const std::uint8_t* at(int x, int y) const {
    return pixels.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
  }
};

/// Writes the image as a PNG file; throws std::runtime_error naming the file on failure.
void writePng(const std::filesystem::path& path, const RgbImage& image);

/// Reads a PNG file of at most `maxSide` pixels a side into RGB (alpha dropped); throws
/// std::runtime_error naming the file on failure.
RgbImage readPng(const std::filesystem::path& path, std::uint32_t maxSide = 8192);

}  // namespace qf::app
