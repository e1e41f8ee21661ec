#pragma once
// What the language buttons call: SetLang("en") or SetLang("id") stores and applies the language.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class GameLanguageButtons : public Component {
 public:
  QF_COMPONENT(GameLanguageButtons)

  void describeOperations(OperationVisitor& v) override;

  /// Setlanguage of the dictionary with `code`.
  void SetLang(const std::string& code);
};

}  // namespace qf
