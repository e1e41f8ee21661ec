#pragma once
// The presence ping: while its object is in the scene, one GET of the presence address with the
// app's track id at creation and then every tInterval seconds of game time; each outcome is one
// console line. An empty track id switches it off.

#include <string>

#include "engine/scene/Component.h"

namespace qf {

class VelmoxImOnline : public Component {
 public:
  QF_COMPONENT(VelmoxImOnline)

  float tInterval = 300.f;  ///< time between two pings (s, scaled game time)
  std::string trackid;      ///< the app's id on the presence server; empty: no pings

  void describe(FieldVisitor& v) override;
  void create() override;

 private:
  /// Sends one GET to `address` and logs the outcome.
  Task GetRequest(std::string address);
  /// Waits tInterval, then starts one ping and a new loop.
  Task StartTheLoop();
  std::string pingAddress() const;
};

}  // namespace qf
