#include "engine/ui/SliderValueText.h"

#include "core/text/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qf {

void SliderValueText::describe(FieldVisitor& v) {
  v.reference("slider", slider);
  v.field("scale", scale);
  v.field("suffix", suffix);
}

void SliderValueText::frameStep() {
  Text* text = component<Text>();
  if (!slider || !text) return;
  text->text = formatF0(static_cast<double>(slider->value()) * scale) + suffix;
}

}  // namespace qf
