#pragma once
// The got-coins popup the wallet copies into the scene for every credit: shows the credited
// amount ("{0:n0}") read from the wallet at its creation step and removes itself 1.5 s later.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Text;

class GotCoinDisplay : public Component {
 public:
  QF_COMPONENT(GotCoinDisplay)

  /// How long the popup stays (s, scaled game time).
  static constexpr float kShowSeconds = 1.5f;

  Ref<Text> cointext;  ///< shows the amount

  void describe(FieldVisitor& v) override;
  void create() override;

  /// Waits `seconds`, then destroys the popup.
  Task DestroyCD(float seconds);
};

}  // namespace qf
