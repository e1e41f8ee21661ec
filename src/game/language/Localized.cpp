#include "game/language/Localized.h"

#include "game/language/GameLanguage.h"

namespace qf {

std::string localized(const std::string& english) {
  const GameLanguage* gl = GameLanguage::gl.get();
  return gl ? gl->Say(english) : english;
}

}  // namespace qf
