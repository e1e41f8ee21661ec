#pragma once
// Pictures made in the tests: PNG through libspng, JPEG through libjpeg-turbo, and a PNG whose
// header claims other dimensions than its pixels.

#include <spng.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace qf::test {

/// A w x h RGBA picture whose pixel (x, y) is (x, y, 7, 255).
inline std::vector<std::uint8_t> gradient(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 7;
      p[3] = 255;
    }
  }
  return px;
}

inline std::string encodePng(int w, int h) {
  std::vector<std::uint8_t> px = gradient(w, h);
  spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{static_cast<std::uint32_t>(w),
                 static_cast<std::uint32_t>(h),
                 8,
                 SPNG_COLOR_TYPE_TRUECOLOR_ALPHA,
                 0,
                 0,
                 0};
  spng_set_ihdr(enc, &ihdr);
  spng_encode_image(enc, px.data(), px.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  std::size_t len = 0;
  int err = 0;
  void* buf = spng_get_png_buffer(enc, &len, &err);
  std::string out(static_cast<const char*>(buf), len);
  std::free(buf);
  spng_ctx_free(enc);
  return out;
}

inline std::string encodeJpeg(int w, int h) {
  std::vector<std::uint8_t> px = gradient(w, h);
  tjhandle tj = tjInitCompress();
  unsigned char* buf = nullptr;
  unsigned long len = 0;
  tjCompress2(tj, px.data(), w, 0, h, TJPF_RGBA, &buf, &len, TJSAMP_444, 95, 0);
  std::string out(reinterpret_cast<const char*>(buf), len);
  tjFree(buf);
  tjDestroy(tj);
  return out;
}

/// A small PNG whose header is rewritten to claim w x h pixels (with a valid checksum).
inline std::string pngClaiming(std::uint32_t w, std::uint32_t h) {
  std::string png = encodePng(2, 2);
  auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  };
  put(16, w);
  put(20, h);
  std::uint32_t crc = 0xffffffffu;
  for (std::size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<std::uint8_t>(png[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put(29, ~crc);
  return png;
}

}  // namespace qf::test
