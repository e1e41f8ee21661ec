#pragma once
// The alert panel the alert host copies into the scene: shows the host's title and message as
// they are at its creation step; closing it resumes play and removes the panel.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class Text;

class calert : public Component {
 public:
  QF_COMPONENT(calert)

  Ref<Text> alerttitle;    ///< shows the title
  Ref<Text> alertcontent;  ///< shows the message

  void describe(FieldVisitor& v) override;
  void describeOperations(OperationVisitor& v) override;
  void create() override;

  /// Resumes play (whatever paused it), then destroys the panel.
  void CloseAlert();
};

}  // namespace qf
