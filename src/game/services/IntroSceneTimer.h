#pragma once
// Leaves the intro: loads `nextScene` after `seconds` of game time. A stand-in for the intro timer
// that the mobile-ad manager takes over; it lives on an ordinary object of the intro, so it ends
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
