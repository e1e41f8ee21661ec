#include "game/language/VelmoxAlert.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/settings/GameManager.h"

namespace qf {

Ref<VelmoxAlert> VelmoxAlert::me;

void VelmoxAlert::describe(FieldVisitor& v) {
  v.reference("calert", calert);
  v.field("alerttitle", alerttitle);
  v.field("alertcontent", alertcontent);
}

void VelmoxAlert::create() {
  world().keepAcrossLoads(gameObject());
  // The panel template comes with the first scene like the host and must outlive it.
  if (GameObject* panel = calert.get(); panel && panel->isTemplate()) world().keepAcrossLoads(*panel);
  me = this;
}

void VelmoxAlert::Alert(const std::string& title, const std::string& message) {
  alerttitle = title;
  alertcontent = message;
  world().copyObject(required(calert.get(), "VelmoxAlert.calert (no alert panel template)"));
  required(GameManager::instance, "GameManager.instance (no scene-settings holder)").isrunning = false;
}

}  // namespace qf
