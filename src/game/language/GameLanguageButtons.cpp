#include "game/language/GameLanguageButtons.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "game/language/GameLanguage.h"

namespace qf {

void GameLanguageButtons::describeOperations(OperationVisitor& v) {
  v.operation("SetLang", this, &GameLanguageButtons::SetLang);
}

void GameLanguageButtons::SetLang(const std::string& code) {
  required(GameLanguage::gl.get(), "GameLanguage.gl (no dictionary)").Setlanguage(code);
}

}  // namespace qf
