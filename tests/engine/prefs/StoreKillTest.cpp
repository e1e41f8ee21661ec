// Killing a process that writes settings at random moments: every time, the store opens as a
// store and holds the last committed value or the one being written when the kill came, also
// when the kill hits the very first write of a new store.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

#include "engine/prefs/PrefsTestFiles.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using Invalid = SqlitePreferenceStore::InvalidFile;
using Missing = SqlitePreferenceStore::MissingFile;

constexpr std::int32_t kOpened = -1;

// Writes rounds 1, 2, 3, ... of two settings for ever, reporting the open and each finished round
// on `report`.
[[noreturn]] void writeForever(const fs::path& file, int report) {
  auto store = SqlitePreferenceStore::open(file, Invalid::Fail, Missing::Create);
  if (::write(report, &kOpened, sizeof kOpened) != sizeof kOpened) ::_exit(1);
  for (std::int32_t round = 1;; ++round) {
    store->setInt("round", round);
    store->setFloat("tiltAngle", static_cast<float>(round));
    if (::write(report, &round, sizeof round) != sizeof round) ::_exit(1);
  }
}

struct Trial {
  std::int32_t reported = 0;  ///< last round the writer finished before it was killed
  std::optional<std::int32_t> round;
  std::optional<float> tilt;
};

// Kills the writer `delay` after it started, or after it opened the store when `afterOpen`.
Trial killWriterAfter(const fs::path& file, std::chrono::microseconds delay, bool afterOpen) {
  int pipeFds[2];
  EXPECT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    writeForever(file, pipeFds[1]);
  }
  ::close(pipeFds[1]);
  std::int32_t round = 0;
  if (afterOpen) {
    EXPECT_EQ(::read(pipeFds[0], &round, sizeof round), static_cast<ssize_t>(sizeof round));
  }
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  Trial t;
  while (::read(pipeFds[0], &round, sizeof round) == sizeof round) t.reported = std::max(t.reported, round);
  ::close(pipeFds[0]);

  // Opened as the tool opens it: a file that is not a store would throw here.
  auto store = SqlitePreferenceStore::open(file, Invalid::Fail, Missing::Create);
  if (store->hasKey("round")) t.round = store->getInt("round");
  if (store->hasKey("tiltAngle")) t.tilt = store->getFloat("tiltAngle");
  return t;
}

TEST(StoreKillTest, AKilledWriterLeavesAStoreWithTheLastOrTheInFlightValue) {
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  constexpr int kFirstWriteTrials = 40;
  constexpr int kLaterTrials = 40;
  int killedBeforeAnyRound = 0;
  int heldReported = 0;
  int heldInFlight = 0;
  for (int trial = 0; trial < kFirstWriteTrials + kLaterTrials; ++trial) {
    prefstest::TempDir dir;
    const fs::path file = dir / "prefs.sqlite";
    const bool firstWrite = trial < kFirstWriteTrials;
    // New stores die within the first milliseconds, while the file is created and first written;
    // older ones at any point of a run of writes.
    std::uniform_int_distribution<int> delayUs(0, firstWrite ? 3000 : 10000);
    if (!firstWrite) SqlitePreferenceStore::open(file)->setInt("round", 0);
    const Trial t = killWriterAfter(file, std::chrono::microseconds(delayUs(rng)), !firstWrite);
    SCOPED_TRACE("trial " + std::to_string(trial) + ", reported round " + std::to_string(t.reported));

    const std::int32_t stored = t.round.value_or(0);
    EXPECT_TRUE(stored == t.reported || stored == t.reported + 1) << stored;
    if (t.reported == 0 && !t.round.value_or(0)) ++killedBeforeAnyRound;
    if (stored == t.reported) ++heldReported;
    if (stored == t.reported + 1) ++heldInFlight;
    // The float of a round is written after its int, so it is that round's or the one before.
    if (t.tilt) {
      EXPECT_TRUE(*t.tilt == static_cast<float>(stored) || *t.tilt == static_cast<float>(stored - 1))
          << *t.tilt;
    }
    std::set<std::string> names = dir.names();
    names.erase("prefs.sqlite-wal");
    names.erase("prefs.sqlite-shm");
    EXPECT_EQ(names, std::set<std::string>{"prefs.sqlite"});
  }
  std::cout << "[ figures  ] " << kFirstWriteTrials + kLaterTrials << " kills (" << kFirstWriteTrials
            << " on new stores): " << killedBeforeAnyRound << " before any round was committed, "
            << heldReported << " held the last reported round, " << heldInFlight << " the round in flight\n";
}

}  // namespace
}  // namespace qf
