#pragma once
// GL textures for decoded pictures, made on first use and freed once the picture is no longer
// asked for in a frame. Needs the window's GL context.

#include <map>
#include <memory>

#include "engine/net/RgbaImage.h"

namespace qf::app {

class PictureTextures {
 public:
  PictureTextures() = default;
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  /// The texture of `picture` (uploaded now if new); 0 for an empty picture.
  unsigned textureOf(const std::shared_ptr<const RgbaImage>& picture);
  /// Frees the textures of pictures not asked for since the last call. Once per frame.
  void collect();

 private:
  struct Entry {
    std::weak_ptr<const RgbaImage> picture;
    unsigned texture = 0;
    bool used = false;
  };
  std::map<const RgbaImage*, Entry> entries_;
};

}  // namespace qf::app
