#include "game/language/Say.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/language/GameLanguage.h"

namespace qf {

void Say::describe(FieldVisitor& v) {
  v.field("defaultText", defaultText);
}

void Say::create() {
  currentText = component<Text>();
}

void Say::frameStep() {
  const GameLanguage& gl = required(GameLanguage::gl.get(), "GameLanguage.gl (no dictionary)");
  required(currentText.get(), "Say.currentText (no Text on the label's object)").text = gl.Say(defaultText);
}

}  // namespace qf
