#include "game/language/Test.h"

#include "core/log/Log.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/language/GameLanguage.h"

namespace qf {

void Test::frameStep() {
  log::info(required(GameLanguage::gl.get(), "GameLanguage.gl (no dictionary)").Say("Some word."));
}

}  // namespace qf
