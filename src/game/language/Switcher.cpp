#include "game/language/Switcher.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/language/GameLanguage.h"

namespace qf {

void Switcher::describe(FieldVisitor& v) {
  v.reference("idel", idel);
  v.reference("enel", enel);
}

void Switcher::create() {
  // Both variants go dark before the dictionary is asked, so without one neither stays shown.
  GameObject& indonesian = required(idel.get(), "Switcher.idel");
  indonesian.setActive(false);
  GameObject& english = required(enel.get(), "Switcher.enel");
  english.setActive(false);
  const GameLanguage& gl = required(GameLanguage::gl.get(), "GameLanguage.gl (no dictionary)");
  (gl.currentLanguage == "id" ? indonesian : english).setActive(true);
}

}  // namespace qf
