#pragma once
// Shows a slider's value in the Text on its own object, every frame: the value times `scale`,
// rounded to a whole number, then `suffix` ("15 N" for a throttle-rate slider that holds
// fractions of 30 N).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Slider;

class SliderValueText final : public Component {
 public:
  QF_COMPONENT(SliderValueText)

  Ref<Slider> slider;  ///< whose value is shown; without one the text is left alone
  float scale = 1.f;   ///< shown value per unit of the slider's value
  std::string suffix;  ///< written right after the number, e.g. " N"

  void describe(FieldVisitor& v) override;
  void frameStep() override;
};

}  // namespace qf
