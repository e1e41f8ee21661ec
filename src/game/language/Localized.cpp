#include "game/language/Localized.h"

#include "engine/scene/GameObject.h"  // Ref<T> definitions
#include "game/language/GameLanguage.h"

namespace qf {

std::string localized(const std::string& english) {
  const GameLanguage* gl = GameLanguage::gl.get();
  return gl ? gl->Say(english) : english;
}

}  // namespace qf
