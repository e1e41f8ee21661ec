#include "game/race/RaceHud.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/language/GameLanguage.h"
#include "game/race/LapClock.h"
#include "game/race/RaceCourse.h"

namespace qf {
namespace {

void show(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

std::string lapOrDash(std::optional<double> t) {
  return t ? formatLapTime(*t) : formatLapTime(-1.0);
}

}  // namespace

void RaceHud::describe(FieldVisitor& v) {
  v.reference("course", course);
  v.reference("lapText", lapText);
  v.reference("lastText", lastText);
  v.reference("bestText", bestText);
  v.reference("gateText", gateText);
}

void RaceHud::frameStep() {
  const GameLanguage& gl = required(GameLanguage::gl.get(), "GameLanguage.gl (no dictionary)");
  const RaceCourse& c = required(course.get(), "RaceHud.course (no course)");
  const LapProgress& p = c.progress();
  show(lapText, c.racing() ? gl.Say("Lap") + " " + formatLapTime(c.lapSeconds())
                           : gl.Say("Leave the pad to start a lap"));
  show(lastText, gl.Say("Last lap") + " " + lapOrDash(c.lastLap()));
  show(bestText, gl.Say("Best lap") + " " + lapOrDash(c.bestLap()));
  show(gateText, !c.racing() ? std::string()
                             : gl.Say(p.missed() ? "Missed gate" : "Next gate") + " " +
                                   std::to_string(p.nextGate() + 1) + "/" + std::to_string(p.gateCount()));
}

}  // namespace qf
