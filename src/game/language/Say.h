#pragma once
// A localised label: keeps the text widget on its own object showing defaultText in the current
// language, re-translated every frame so a language change shows within one frame.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Text;

class Say : public Component {
 public:
  QF_COMPONENT(Say)

  std::string defaultText = "Default Text";  ///< the English text, also the dictionary key
  Ref<Text> currentText;                     ///< the widget on this object, found at creation

  void describe(FieldVisitor& v) override;
  void create() override;
  void frameStep() override;
};

}  // namespace qf
