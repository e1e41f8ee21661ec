#pragma once
// The run-wide coin objects built in code for tests: the scrambled store, the wallet and a
// got-coins popup template, over a device store that outlives each World (one World is one run).

#include <memory>
#include <string>

#include "core/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/coins/VelmoxCoins.h"
#include "game/coins/VelmoxPlayerPrefs.h"

namespace qf::test {

struct CoinObjects {
  VelmoxPlayerPrefs* store = nullptr;
  VelmoxCoins* wallet = nullptr;
  GameObject* popupTemplate = nullptr;
};

/// Adds the store, the wallet (with `appId`) and a popup template named "GotCoins"; creation
/// hooks run at the world's next phase boundary.
inline CoinObjects addCoinObjects(World& w, const std::string& appId = "xxx") {
  CoinObjects c;
  c.store = &w.createObject("VelmoxPlayerPrefs").addComponent<VelmoxPlayerPrefs>();
  c.popupTemplate = &w.createTemplate("GotCoins");
  c.wallet = &w.createObject("VelmoxCoins").addComponent<VelmoxCoins>();
  c.wallet->gotcoindisplay = c.popupTemplate;
  c.wallet->appuniqueid = appId;
  return c;
}

/// Runs frames of 0.25 s (no physics steps) until `seconds` of game time have passed.
inline void runSeconds(World& w, double seconds) {
  for (double t = 0.0; t < seconds - 1e-9; t += 0.25) w.runFrame(0, 0.25f);
}

/// Number of running objects with this name (popups left in the scene).
inline int countObjects(const World& w, const std::string& name) {
  int n = 0;
  for (GameObject* o : w.objects()) n += o->name() == name ? 1 : 0;
  return n;
}

}  // namespace qf::test
