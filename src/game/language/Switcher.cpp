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
  const GameLanguage& gl = required(GameLanguage::gl.get(), "GameLanguage.gl (no dictionary)");
  GameObject& indonesian = required(idel.get(), "Switcher.idel");
  GameObject& english = required(enel.get(), "Switcher.enel");
  indonesian.setActive(false);
  english.setActive(false);
  (gl.currentLanguage == "id" ? indonesian : english).setActive(true);
}

}  // namespace qf
