#pragma once
// The GL textures of the sprites made from pixels: uploaded the first time a sprite is drawn and
// deleted once nothing holds the sprite any more (checked each frame), or with this cache. Needs
// the window's GL context current for all its calls and its destruction.

#include <map>
#include <memory>

#include "engine/ui/Sprite.h"

namespace qf::app {

class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  /// The texture (GL name) showing `sprite`, uploading it on first use.
  unsigned textureOf(const std::shared_ptr<const Sprite>& sprite);
  /// Deletes the textures of sprites that no one holds any more.
  void releaseUnused();
  /// Textures alive (for tests and the frame statistics).
  std::size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Sprite> sprite;
    unsigned texture = 0;
  };
  std::map<const Sprite*, Entry> textures_;
};

}  // namespace qf::app
