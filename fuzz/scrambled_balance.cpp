// The scrambled coin balance: any stored text decodes without fault and is either a 32-bit
// balance or refused, and every text that was encoded decodes back to itself.

#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/prefs/MemoryPreferenceStore.h"
#include "core/text/ParseNumber.h"
#include "core/text/Utf16.h"
#include "engine/scene/World.h"
#include "game/coins/VelmoxPlayerPrefs.h"

namespace {

qf::VelmoxPlayerPrefs& scrambler() {
  static qf::World* world = [] {
    auto* w = new qf::World;
    w->setPrefs(std::make_shared<qf::MemoryPreferenceStore>());
    w->createObject("VelmoxPlayerPrefs").addComponent<qf::VelmoxPlayerPrefs>();
    w->runPendingCreation();
    return w;
  }();
  (void)world;
  return *qf::VelmoxPlayerPrefs::me.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qf::fuzz::quietLog();
  qf::VelmoxPlayerPrefs& store = scrambler();
  const std::string stored = qf::fuzz::text(data, size);
  const std::string plain = store.Decrypt(stored);
  (void)qf::parseNumber<int>(plain);
  // Text that is valid UTF-8 survives a round trip through the stored form.
  if (qf::toUtf8(qf::toUtf16(stored)) == stored && store.Decrypt(store.Encrypt(stored)) != stored)
    std::abort();
  return 0;
}
