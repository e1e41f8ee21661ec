#pragma once
// Texts the front end draws itself, in the interface language: the run-wide dictionary's
// translation, or the English text while there is none.

#include <string>

#include "engine/scene/GameObject.h"  // Ref<T> definitions
#include "game/language/GameLanguage.h"

namespace qf::app {

inline std::string sayText(const std::string& english) {
  const GameLanguage* gl = GameLanguage::gl.get();
  return gl ? gl->Say(english) : english;
}

}  // namespace qf::app
