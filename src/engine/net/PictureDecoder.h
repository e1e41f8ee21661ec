#pragma once
// Decodes a downloaded PNG (libspng) or JPEG (libjpeg-turbo) into RGBA, refusing pictures wider
// or taller than a limit before any pixel memory is taken.

#include <string>

#include "engine/net/RgbaImage.h"

namespace qf {

/// Fills `out` from the bytes of a PNG or JPEG; on failure returns false with the reason in `why`.
bool decodePicture(const std::string& bytes, int sideLimit, RgbaImage& out, std::string& why);

}  // namespace qf
