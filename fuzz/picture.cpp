// Downloaded pictures: any bytes decode into a picture within the side limit whose pixel buffer
// matches its size, or are refused with a reason.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/net/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kSideLimit = 4096;
  qf::RgbaImage image;
  std::string why;
  if (qf::decodePicture(qf::fuzz::text(data, size), kSideLimit, image, why)) {
    if (image.width <= 0 || image.height <= 0 || image.width > kSideLimit || image.height > kSideLimit)
      std::abort();
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) std::abort();
  } else if (why.empty()) {
    std::abort();
  }
  return 0;
}
