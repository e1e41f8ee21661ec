#pragma once
// A diagnostic: logs the translation of "Some word." every frame (a text without a row, so it
// reads "Untranslated" in Indonesian).

#include "engine/scene/Component.h"

namespace qf {

class Test : public Component {
 public:
  QF_COMPONENT(Test)

  void frameStep() override;
};

}  // namespace qf
