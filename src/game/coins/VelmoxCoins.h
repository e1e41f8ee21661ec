#pragma once
// The player's coin balance for the whole run: loaded from the preference store one second after
// creation, written back in scrambled form after every change, and a got-coins popup for every
// credit. One run-wide instance, reached via `cc`.
//
// Credits and spends that come before the load are kept and applied on top of the loaded balance,
// so an early pickup neither overwrites the stored balance nor gets lost.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace qf {

class GameObject;

class VelmoxCoins : public Component {
 public:
  QF_COMPONENT(VelmoxCoins)

  int initcoin = 100;               ///< balance of a player with no stored balance yet (coins)
  int currentcoin = 0;              ///< the live balance; before the load only the early changes
  int currentearnedcoin = 0;        ///< amount of the most recent credit, for the popup
  bool adwatched = false;           ///< watch-ad cooldown flag, owned by the coin shop
  Ref<GameObject> gotcoindisplay;   ///< template of the got-coins popup, copied on every credit
  std::string appuniqueid = "xxx";  ///< identifies the app in the storage key

  /// The live wallet, set at creation; empty before that and once its object is gone.
  static Ref<VelmoxCoins> cc;

  /// Prefix of the storage key before scrambling; the app id follows it in plain text.
  static constexpr const char* kKeyPrefix = "VelmoxCoins-";

  void describe(FieldVisitor& v) override;
  /// Survives scene loads (with its popup template), publishes `cc`, starts the load.
  void create() override;

  /// Credit: remembers the amount, shows the popup, adds to the balance and stores it.
  void AddCoin(int amount);
  /// Subtracts without checking the balance (it may go negative) and stores it.
  void SpendCoin(int amount);
  /// Writes the balance entry from currentcoin.
  void SaveCoin();
  /// Writes the balance entry from initcoin and takes it as the balance.
  void ResetVelmoxCoins();
  /// The load, one second (scaled game time) after creation.
  Task InitVelmoxCoin();

  /// The storage key: the scrambled prefix, then appuniqueid.
  std::string storageKey() const;
  /// Whether the load has run (successfully or not); changes are stored from then on.
  bool loaded() const { return loaded_; }

 private:
  /// Reads the stored balance and applies the early changes on top.
  void load();
  /// Adds to the balance with 32-bit wrap-around, as the stored integer does.
  void change(std::int64_t amount);

  bool loaded_ = false;
  std::int64_t earlyChange_ = 0;  ///< sum of the credits and spends before the load
};

}  // namespace qf
