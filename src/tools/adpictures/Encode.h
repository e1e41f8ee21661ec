#pragma once
// Writes a Canvas as PNG (libspng) or JPEG (libjpeg-turbo). Throws std::runtime_error.

#include <filesystem>

#include "tools/adpictures/Canvas.h"

namespace qf::adpictures {

void writePng(const Canvas& canvas, const std::filesystem::path& path);
void writeJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality);

}  // namespace qf::adpictures
