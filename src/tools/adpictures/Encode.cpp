#include "tools/adpictures/Encode.h"

#include <spng.h>
#include <turbojpeg.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace qf::adpictures {

namespace {

void writeBytes(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writePng(const Canvas& canvas, const std::filesystem::path& path) {
  std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), &spng_ctx_free);
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(canvas.width());
  ihdr.height = static_cast<std::uint32_t>(canvas.height());
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &ihdr);
  const auto& pixels = canvas.rgba();
  if (int rc = spng_encode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
    throw std::runtime_error(std::string("PNG encoding failed: ") + spng_strerror(rc));
  std::size_t size = 0;
  int error = 0;
  void* png = spng_get_png_buffer(ctx.get(), &size, &error);
  if (!png) throw std::runtime_error(std::string("PNG encoding failed: ") + spng_strerror(error));
  writeBytes(path, png, size);
  std::free(png);
}

void writeJpeg(const Canvas& canvas, const std::filesystem::path& path, int quality) {
  tjhandle handle = tjInitCompress();
  if (!handle) throw std::runtime_error("cannot start the JPEG encoder");
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int rc = tjCompress2(handle, canvas.rgba().data(), canvas.width(), 0, canvas.height(), TJPF_RGBA,
                             &jpeg, &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
  tjDestroy(handle);
  if (rc != 0) {
    tjFree(jpeg);
    throw std::runtime_error("JPEG encoding failed");
  }
  writeBytes(path, jpeg, size);
  tjFree(jpeg);
}

}  // namespace qf::adpictures
