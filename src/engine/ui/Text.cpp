#include "engine/ui/Text.h"

#include "engine/scene/Operation.h"

namespace qf {

void Text::describe(FieldVisitor& v) {
  v.field("text", text);
  v.field("color", color);
  v.field("fontSize", fontSize);
  v.enumField("alignment", alignment, kTextAlignmentNames);
}

void Text::describeOperations(OperationVisitor& v) {
  v.operation("setText", this, &Text::setText);
}

}  // namespace qf
