#pragma once
// Texts the front end draws itself, in the interface language: the run-wide dictionary's
// translation, or the English text while there is none.

#include <string>

#include "game/language/Localized.h"

namespace qf::app {

inline std::string sayText(const std::string& english) {
  return localized(english);
}

}  // namespace qf::app
