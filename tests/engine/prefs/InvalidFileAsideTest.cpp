// Naming and moving a file that is not a preference store out of the way.

#include "engine/prefs/InvalidFileAside.h"

#include <gtest/gtest.h>

#include <ctime>

#include "engine/prefs/PrefsTestFiles.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using prefstest::readBytes;
using prefstest::writeBytes;

std::chrono::system_clock::time_point localTime(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST(InvalidFileAside, NamesByLocalTimeAndNeverReplacesAnEarlierOne) {
  prefstest::TempDir dir;
  const fs::path file = dir / "prefs.sqlite";
  const auto when = localTime(2024, 3, 5, 6, 7, 8);
  const std::string first = (dir / "prefs.sqlite.invalid-20240305-060708").string();

  writeBytes(file, "one");
  writeBytes(file.native() + "-wal", "one's journal");
  EXPECT_EQ(prefs::moveInvalidFileAside(file, when), fs::path(first));

  writeBytes(file, "two");
  EXPECT_EQ(prefs::moveInvalidFileAside(file, when), fs::path(first + "-2"));
  writeBytes(file, "three");
  EXPECT_EQ(prefs::moveInvalidFileAside(file, when), fs::path(first + "-3"));

  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(file.native() + "-wal"));
  EXPECT_EQ(readBytes(first), "one");
  EXPECT_EQ(readBytes(first + "-wal"), "one's journal");
  EXPECT_EQ(readBytes(first + "-2"), "two");
  EXPECT_EQ(readBytes(first + "-3"), "three");
}

// A name whose main file is free but whose journal name is taken would mix two files' journals.
TEST(InvalidFileAside, SkipsANameWhoseCompanionIsTaken) {
  prefstest::TempDir dir;
  const fs::path file = dir / "p";
  const auto when = localTime(2023, 12, 31, 23, 59, 59);
  const std::string first = (dir / "p.invalid-20231231-235959").string();
  writeBytes(first + "-shm", "someone else's");
  writeBytes(file, "x");
  writeBytes(file.native() + "-shm", "x's");
  EXPECT_EQ(prefs::moveInvalidFileAside(file, when), fs::path(first + "-2"));
  EXPECT_EQ(readBytes(first + "-shm"), "someone else's");
  EXPECT_EQ(readBytes(first + "-2-shm"), "x's");
}

}  // namespace
}  // namespace qf
