#include "game/coins/VelmoxCoins.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "core/prefs/PreferenceStore.h"
#include "core/text/ParseNumber.h"
#include "engine/scene/Errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/coins/FormatError.h"
#include "game/coins/VelmoxPlayerPrefs.h"

namespace qf {
namespace {

VelmoxPlayerPrefs& store() {
  return required(VelmoxPlayerPrefs::me.get(), "VelmoxPlayerPrefs.me (the scrambled store does not exist)");
}

/// a + b with the wrap-around of a 32-bit integer instead of undefined overflow.
int wrapAdd(int a, std::int64_t b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

/// A stored text as a message shows it: long ones cut, since a stored value can be any size.
std::string shortened(const std::string& text) {
  constexpr std::size_t kShown = 40;
  return text.size() <= kShown ? text
                               : text.substr(0, kShown) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

Ref<VelmoxCoins> VelmoxCoins::cc;

void VelmoxCoins::describe(FieldVisitor& v) {
  v.field("initcoin", initcoin);
  v.field("currentcoin", currentcoin);
  v.field("currentearnedcoin", currentearnedcoin);
  v.field("adwatched", adwatched);
  v.reference("gotcoindisplay", gotcoindisplay);
  v.field("appuniqueid", appuniqueid);
}

void VelmoxCoins::create() {
  world().keepAcrossLoads(gameObject());
  // The popup template belongs to the first scene like the wallet; without this it would go with
  // that scene and every later credit would fail.
  if (GameObject* popup = gotcoindisplay.get(); popup && popup->isTemplate()) world().keepAcrossLoads(*popup);
  cc = this;
  startTask(InitVelmoxCoin());
}

std::string VelmoxCoins::storageKey() const {
  return store().Encrypt(kKeyPrefix) + appuniqueid;
}

Task VelmoxCoins::InitVelmoxCoin() {
  co_await WaitSeconds{1.0};
  load();
}

void VelmoxCoins::load() {
  const std::string key = storageKey();
  PreferenceStore& prefs = world().prefs();
  // From here on every change is stored or its failure reported, also when this load fails:
  // a save that quietly did nothing would lose coins without a word.
  loaded_ = true;
  if (!prefs.hasKey(key)) {
    const std::int64_t early = earlyChange_;
    ResetVelmoxCoins();
    if (early != 0) {
      change(early);
      SaveCoin();
    }
    return;
  }
  const std::string text = store().Decrypt(prefs.getString(key));
  const std::optional<int> stored = parseNumber<int>(text);
  if (!stored) {
    // The balance stays 0, and the next change replaces the unreadable entry. Changes made before
    // the load are such a change: the balance holds just them, and they are stored now.
    const std::int64_t early = std::exchange(earlyChange_, 0);
    if (early != 0) SaveCoin();
    throw FormatError("the stored coin balance \"" + shortened(text) + "\" under \"" + key +
                      "\" is not a 32-bit whole number; " +
                      (early != 0 ? "it is replaced by the " + std::to_string(currentcoin) +
                                        " coins changed before the load"
                                  : std::string("it is kept until the next change")));
  }
  currentcoin = *stored;
  if (earlyChange_ != 0) {
    change(earlyChange_);
    SaveCoin();
  }
  earlyChange_ = 0;
}

void VelmoxCoins::change(std::int64_t amount) {
  currentcoin = wrapAdd(currentcoin, amount);
  if (!loaded_) earlyChange_ += amount;
}

void VelmoxCoins::AddCoin(int amount) {
  currentearnedcoin = amount;
  world().copyObject(
      required(gotcoindisplay.get(), "VelmoxCoins.gotcoindisplay (no got-coins popup template)"));
  change(amount);
  SaveCoin();
}

void VelmoxCoins::SpendCoin(int amount) {
  change(-static_cast<std::int64_t>(amount));
  SaveCoin();
}

void VelmoxCoins::SaveCoin() {
  // The key is formed first even when nothing is written, so a missing scrambled store (or one
  // whose separator would write what cannot be read back) is reported by every save.
  const std::string key = storageKey();
  store().requireUsableSeparator();
  // Before the load currentcoin holds only the early changes; writing it would replace the
  // stored balance. The load writes the sum instead.
  if (!loaded_) return;
  world().prefs().setString(key, store().Encrypt(std::to_string(currentcoin)));
}

void VelmoxCoins::ResetVelmoxCoins() {
  store().requireUsableSeparator();
  world().prefs().setString(storageKey(), store().Encrypt(std::to_string(initcoin)));
  currentcoin = initcoin;
  // A reset before the load replaces whatever was credited so far.
  earlyChange_ = 0;
}

}  // namespace qf
