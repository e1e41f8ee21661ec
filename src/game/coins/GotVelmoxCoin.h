#pragma once
// A coin grant: the object that carries it pays CoinToGet into the wallet once, when it is
// created (each load of a scene that holds it pays again).

#include "engine/scene/Component.h"

namespace qf {

class GotVelmoxCoin : public Component {
 public:
  QF_COMPONENT(GotVelmoxCoin)

  int CoinToGet = 150;  ///< coins paid at creation

  void describe(FieldVisitor& v) override;
  void create() override;
};

}  // namespace qf
