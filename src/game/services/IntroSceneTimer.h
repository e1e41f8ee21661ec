#pragma once
// Leaves the intro: loads `nextScene` after `seconds` of game time. For a first scene without the
// mobile-ad manager (which runs its own intro timer); it lives on an ordinary object of the intro, so it ends
// with the intro (a run started at another scene never fires it).

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class IntroSceneTimer : public Component {
 public:
  QF_COMPONENT(IntroSceneTimer)

  std::string nextScene = "MainMenu";  ///< scene loaded when the time is up
  float seconds = 4.f;                 ///< wait after creation (s, scaled game time)

  void describe(FieldVisitor& v) override;
  void create() override;

 private:
  Task leave();
};

}  // namespace qf
