#include "game/coins/GotVelmoxCoin.h"

#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "game/coins/VelmoxCoins.h"

namespace qf {

void GotVelmoxCoin::describe(FieldVisitor& v) {
  v.field("CoinToGet", CoinToGet);
}

void GotVelmoxCoin::create() {
  required(VelmoxCoins::cc.get(), "VelmoxCoins.cc (no coin wallet)").AddCoin(CoinToGet);
}

}  // namespace qf
