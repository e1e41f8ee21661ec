#include "app/render/SpriteTextures.h"

#include <epoxy/gl.h>

namespace qf::app {

SpriteTextures::~SpriteTextures() {
  for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.texture);
}

unsigned SpriteTextures::textureOf(const std::shared_ptr<const Sprite>& sprite) {
  auto found = textures_.find(sprite.get());
  // A freed sprite's address may come back for a new one: the weak pointer tells them apart.
  if (found != textures_.end() && found->second.sprite.lock() == sprite) return found->second.texture;
  if (found != textures_.end()) {
    glDeleteTextures(1, &found->second.texture);
    textures_.erase(found);
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width(), sprite->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               sprite->pixels().data());
  glBindTexture(GL_TEXTURE_2D, 0);
  textures_[sprite.get()] = {sprite, texture};
  return texture;
}

void SpriteTextures::releaseUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.sprite.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qf::app
