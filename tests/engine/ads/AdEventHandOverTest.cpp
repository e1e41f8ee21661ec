// Events raised on another thread reach the handlers on the main thread, all of them, in the
// order each ad raised them. Run under ThreadSanitizer by `scripts/test tsan`.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/ads/Ad.h"
#include "engine/ads/AdService.h"
#include "engine/scene/World.h"
#include "support/ScriptedAdNetwork.h"

namespace qf {
namespace {

TEST(AdEventHandOver, EventsFromAnotherThreadArriveOnTheMainThreadInOrder) {
  World world;
  test::ScriptedAdNetwork network;
  AdService service(world, network);
  service.initialize({});
  Ad first(service, AdFormat::Interstitial, "a");
  Ad second(service, AdFormat::Rewarded, "b");

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<double> seenFirst, seenSecond;
  bool wrongThread = false;
  first.on.userEarnedReward = [&](const AdReward& r) {
    wrongThread |= std::this_thread::get_id() != mainThread;
    seenFirst.push_back(r.amount);
  };
  second.on.userEarnedReward = [&](const AdReward& r) {
    wrongThread |= std::this_thread::get_id() != mainThread;
    seenSecond.push_back(r.amount);
  };

  constexpr int kEvents = 20000;
  std::atomic<bool> done{false};
  std::thread sdk([&] {
    for (int i = 0; i < kEvents; ++i) {
      network.raise(first.handle(), AdEventKind::UserEarnedReward, {}, {"coins", double(i)});
      network.raise(second.handle(), AdEventKind::UserEarnedReward, {}, {"coins", double(-i)});
    }
    done = true;
  });
  while (!done) {
    service.dispatchEvents();
    world.runFrame(0, 1.f / 60.f);
  }
  sdk.join();
  service.dispatchEvents();

  EXPECT_FALSE(wrongThread);
  ASSERT_EQ(seenFirst.size(), std::size_t(kEvents));
  ASSERT_EQ(seenSecond.size(), std::size_t(kEvents));
  for (int i = 0; i < kEvents; ++i) {
    ASSERT_EQ(seenFirst[std::size_t(i)], double(i));
    ASSERT_EQ(seenSecond[std::size_t(i)], double(-i));
  }
}

TEST(AdEventHandOver, EventsOfADestroyedAdAreDropped) {
  World world;
  test::ScriptedAdNetwork network;
  AdService service(world, network);
  service.initialize({});
  int calls = 0;
  AdHandle handle = 0;
  {
    Ad ad(service, AdFormat::Banner, "b");
    ad.on.closed = [&] { ++calls; };
    handle = ad.handle();
    network.raise(handle, AdEventKind::Closed);
  }
  service.dispatchEvents();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace qf
