#include "game/coins/VelmoxCoinUI.h"

#include "core/text/GroupedNumber.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/coins/VelmoxCoins.h"

namespace qf {

void VelmoxCoinUI::describe(FieldVisitor& v) {
  v.reference("coindisplay", coindisplay);
  v.reference("coinshop", coinshop);
}

void VelmoxCoinUI::describeOperations(OperationVisitor& v) {
  v.operation("ShowCoinShop", this, &VelmoxCoinUI::ShowCoinShop);
  v.operation("OpenScene", this, &VelmoxCoinUI::OpenScene);
}

void VelmoxCoinUI::showBalance() {
  const VelmoxCoins& wallet = required(VelmoxCoins::cc.get(), "VelmoxCoins.cc (no coin wallet)");
  required(coindisplay.get(), "VelmoxCoinUI.coindisplay").text = formatGrouped(wallet.currentcoin);
}

void VelmoxCoinUI::ShowCoinShop() {
  world().copyObject(required(coinshop.get(), "VelmoxCoinUI.coinshop (no coin shop template)"));
}

void VelmoxCoinUI::OpenScene(const std::string& scene) {
  world().loadSceneAsync(scene);
}

}  // namespace qf
