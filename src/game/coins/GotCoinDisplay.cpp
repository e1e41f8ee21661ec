#include "game/coins/GotCoinDisplay.h"

#include "core/text/GroupedNumber.h"
#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/coins/VelmoxCoins.h"

namespace qf {

void GotCoinDisplay::describe(FieldVisitor& v) {
  v.reference("cointext", cointext);
}

void GotCoinDisplay::create() {
  const VelmoxCoins& wallet = required(VelmoxCoins::cc.get(), "VelmoxCoins.cc (no coin wallet)");
  required(cointext.get(), "GotCoinDisplay.cointext").text = formatGrouped(wallet.currentearnedcoin);
  startTask(DestroyCD(kShowSeconds));
}

Task GotCoinDisplay::DestroyCD(float seconds) {
  co_await WaitSeconds{seconds};
  world().destroy(gameObject());
}

}  // namespace qf
