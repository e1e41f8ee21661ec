#pragma once
// A line of text drawn in its element's rectangle: the string, its colour, letter size and
// horizontal alignment (vertically it is centred).

#include <array>
#include <string>

#include "core/math/Color.h"
#include "engine/scene/Component.h"

namespace qf {

enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };
inline constexpr std::array<const char*, 3> kTextAlignmentNames{"Left", "Center", "Right"};

class Text final : public Component {
 public:
  QF_COMPONENT(Text)

  std::string text;                               ///< UTF-8; what the element shows
  Color color{1.f, 1.f, 1.f, 1.f};                ///< letter colour
  float fontSize = 14.f;                          ///< letter height (canvas units)
  TextAlignment alignment = TextAlignment::Left;  ///< within the rectangle's width

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;

  /// Replaces the text (an operation scenes can bind to).
  void setText(const std::string& t) { text = t; }
};

}  // namespace qf
