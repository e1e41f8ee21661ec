#include "game/flight/Dbg.h"

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"

namespace qf {
namespace {

Dbg::Listener& listener() {
  static Dbg::Listener l;
  return l;
}

}  // namespace

Ref<Dbg> Dbg::Singleton;

void Dbg::describe(FieldVisitor& v) {
  v.field("LogFile", LogFile);
  v.field("EchoToConsole", EchoToConsole);
  v.field("AddTimeStamp", AddTimeStamp);
}

void Dbg::earlyCreate() {
  if (Singleton.get() != nullptr) {
    log::error("Multiple Dbg Singletons exist!");
    return;
  }
  Singleton = this;
}

void Dbg::Write(const std::string& /*message*/) {}

void Dbg::Trace(std::string_view Message) {
  if (listener()) listener()(Message);
}

void Dbg::setListener(Listener l) {
  listener() = std::move(l);
}
bool Dbg::hasListener() {
  return static_cast<bool>(listener());
}

}  // namespace qf
