// Opening the SQLite preference store: files that are missing, empty, or not a store at all, and
// where the store lives by default.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>

#include "core/log/Log.h"
#include "engine/prefs/PrefsTestFiles.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace qf {
namespace {

namespace fs = std::filesystem;
using prefstest::readBytes;
using prefstest::TempDir;
using prefstest::writeBytes;
using Invalid = SqlitePreferenceStore::InvalidFile;
using Missing = SqlitePreferenceStore::MissingFile;

// The bytes of a closed store holding a few entries (a complete file: closing checkpoints WAL).
std::string storeBytes() {
  TempDir scratch;
  fs::path p = scratch / "source.sqlite";
  {
    auto s = SqlitePreferenceStore::open(p);
    s->setInt("volume", 3);
    s->setFloat("sensitivity", 0.5f);
    s->setString("pilot", "ada");
  }
  EXPECT_FALSE(fs::exists(p.native() + "-wal"));
  return readBytes(p);
}

std::string withUserVersion(std::string bytes, unsigned char version) {
  // The header keeps user_version as a big-endian 32-bit number at offset 60.
  bytes[60] = bytes[61] = bytes[62] = 0;
  bytes[63] = static_cast<char>(version);
  return bytes;
}

std::string renamed(std::string bytes, const std::string& from, const std::string& to) {
  EXPECT_GT(prefstest::replaceAll(bytes, from, to), 0) << from;
  return bytes;
}

struct InvalidCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* reason;  ///< part of the message that says what is wrong
};

void PrintTo(const InvalidCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<InvalidCase> invalidCases() {
  return {
      {"RandomBytes",
       [](const fs::path& p) {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         writeBytes(p, bytes);
       },
       "not a SQLite database"},
      {"TextFile", [](const fs::path& p) { writeBytes(p, "volume = 3\npilot = ada\n"); },
       "not a SQLite database"},
      {"OtherTable",
       [](const fs::path& p) { writeBytes(p, renamed(storeBytes(), "preferences", "settingsxyz")); },
       "without a preferences table"},
      {"OtherColumns", [](const fs::path& p) { writeBytes(p, renamed(storeBytes(), "value", "worth")); },
       "unexpected columns"},
      {"NewerFormat", [](const fs::path& p) { writeBytes(p, withUserVersion(storeBytes(), 2)); }, "newer"},
      {"NoFormatVersion", [](const fs::path& p) { writeBytes(p, withUserVersion(storeBytes(), 0)); },
       "format version 0"},
      {"TruncatedToTheSchemaPage",
       [](const fs::path& p) {
         std::string bytes = storeBytes();
         unsigned pageSize =
             (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
         writeBytes(p, bytes.substr(0, pageSize));
       },
       "malformed"},
      {"Directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      {"HeaderOnly", [](const fs::path& p) { writeBytes(p, storeBytes().substr(0, 100)); }, "malformed"},
  };
}

class InvalidFileTest : public ::testing::TestWithParam<InvalidCase> {
 protected:
  void SetUp() override { GetParam().make(file_); }
  TempDir dir_;
  fs::path file_ = dir_ / "prefs.sqlite";
};

TEST_P(InvalidFileTest, MoveAsideKeepsTheFileLogsOnceAndStartsAFreshStore) {
  const bool isFile = fs::is_regular_file(file_);
  const std::string before = isFile ? readBytes(file_) : "";
  ScopedLogCapture log;
  auto s = SqlitePreferenceStore::open(file_, Invalid::MoveAside);

  std::set<std::string> names = dir_.names();
  names.erase("prefs.sqlite");
  names.erase("prefs.sqlite-wal");
  names.erase("prefs.sqlite-shm");
  ASSERT_EQ(names.size(), 1u) << "exactly the moved file is left beside the store";
  const fs::path aside = dir_ / *names.begin();
  EXPECT_TRUE(aside.filename().string().starts_with("prefs.sqlite.invalid-")) << aside;
  if (isFile) {
    EXPECT_EQ(readBytes(aside), before);
  }

  ASSERT_EQ(log.sink().entries.size(), 1u);
  const std::string& line = log.sink().entries[0].line;
  EXPECT_EQ(log.sink().entries[0].level, LogLevel::Error);
  EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
  EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;

  EXPECT_TRUE(s->entries().empty());
  s->setInt("fresh", 1);
  s.reset();
  EXPECT_EQ(SqlitePreferenceStore::open(file_, Invalid::Fail)->getInt("fresh"), 1);
  EXPECT_EQ(log.sink().entries.size(), 1u);
}

TEST_P(InvalidFileTest, FailThrowsAndChangesNothing) {
  const bool isFile = fs::is_regular_file(file_);
  const std::string before = isFile ? readBytes(file_) : "";
  const auto mtime = fs::last_write_time(file_);
  const std::set<std::string> names = dir_.names();
  ScopedLogCapture log;
  for (Missing missing : {Missing::Fail, Missing::Create}) {
    try {
      SqlitePreferenceStore::open(file_, Invalid::Fail, missing);
      ADD_FAILURE() << "opened";
    } catch (const SqlitePreferenceStore::NotAStore& e) {
      EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(dir_.names(), names);
  EXPECT_EQ(fs::is_regular_file(file_), isFile);
  if (isFile) {
    EXPECT_EQ(readBytes(file_), before);
  }
  EXPECT_EQ(fs::last_write_time(file_), mtime);
  EXPECT_TRUE(log.sink().entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, InvalidFileTest, ::testing::ValuesIn(invalidCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class OpenTest : public ::testing::Test {
 protected:
  TempDir dir_;
  fs::path file_ = dir_ / "prefs.sqlite";
};

// A garbage file with a journal of an earlier store beside it: the journal must go aside with
// the file, or SQLite would replay the old entries into the fresh store.
TEST_F(OpenTest, MoveAsideTakesTheJournalAlong) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SqlitePreferenceStore::open(file_)->setString("stale", "old");
    auto s = SqlitePreferenceStore::open(file_);
    s->setString("stale", "still in the journal");
    ::raise(SIGKILL);  // leaves the last set in prefs.sqlite-wal only
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const fs::path wal = file_.native() + "-wal";
  ASSERT_TRUE(fs::exists(wal));
  const std::string journal = readBytes(wal);
  writeBytes(file_, "garbage");

  EXPECT_THROW(SqlitePreferenceStore::open(file_, Invalid::Fail), SqlitePreferenceStore::NotAStore);
  EXPECT_EQ(readBytes(file_), "garbage");
  EXPECT_EQ(readBytes(wal), journal);

  ScopedLogCapture log;
  auto s = SqlitePreferenceStore::open(file_);
  EXPECT_TRUE(s->entries().empty());
  EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
  std::vector<std::string> aside;
  for (const std::string& n : dir_.names()) {
    if (n.find(".invalid-") != std::string::npos) aside.push_back(n);
  }
  ASSERT_EQ(aside.size(), 3u);  // the file, its -shm and its -wal, sorted by name
  EXPECT_EQ(readBytes(dir_ / aside[0]), "garbage");
  EXPECT_TRUE(aside[2].ends_with("-wal"));
  EXPECT_EQ(readBytes(dir_ / aside[2]), journal);
}

TEST_F(OpenTest, AnUnreadableFileIsReportedOrMovedAside) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  writeBytes(file_, storeBytes());
  fs::permissions(file_, fs::perms::none);
  try {
    SqlitePreferenceStore::open(file_, Invalid::Fail);
    ADD_FAILURE() << "opened";
  } catch (const SqlitePreferenceStore::NotAStore& e) {
    EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
  }
  EXPECT_EQ(dir_.names(), std::set<std::string>{"prefs.sqlite"});

  ScopedLogCapture log;
  SqlitePreferenceStore::open(file_)->setInt("k", 1);
  EXPECT_EQ(log.sink().count(LogLevel::Error), 1);
  EXPECT_EQ(dir_.names().size(), 2u);
}

TEST_F(OpenTest, AMissingFileIsCreatedWithItsDirectoriesOrReported) {
  const fs::path nested = dir_ / "a" / "b" / "prefs.sqlite";
  EXPECT_THROW(SqlitePreferenceStore::open(nested, Invalid::Fail, Missing::Fail),
               SqlitePreferenceStore::NoSuchStore);
  EXPECT_THROW(SqlitePreferenceStore::open(nested, Invalid::MoveAside, Missing::Fail),
               SqlitePreferenceStore::NoSuchStore);
  EXPECT_FALSE(fs::exists(dir_ / "a"));

  SqlitePreferenceStore::open(nested, Invalid::Fail, Missing::Create)->setInt("k", 4);
  EXPECT_EQ(SqlitePreferenceStore::open(nested, Invalid::Fail, Missing::Fail)->getInt("k"), 4);
}

// A zero-byte file is what a crash between creating and laying out a store used to leave behind:
// it holds nothing, so it is a new store under either policy, without a word in the log.
TEST_F(OpenTest, AnEmptyFileIsANewStoreUnderEitherPolicy) {
  for (Invalid policy : {Invalid::Fail, Invalid::MoveAside}) {
    writeBytes(file_, "");
    ScopedLogCapture log;
    SqlitePreferenceStore::open(file_, policy)->setInt("k", 1);
    EXPECT_TRUE(log.sink().entries.empty());
    EXPECT_EQ(dir_.names(), std::set<std::string>{"prefs.sqlite"});
    EXPECT_EQ(SqlitePreferenceStore::open(file_, Invalid::Fail, Missing::Fail)->getInt("k"), 1);
    fs::remove(file_);
  }
}

// Creating lays the store out beside the path and moves it in whole, removing what a killed
// creator left; a scratch file of a process that still runs is not touched.
TEST_F(OpenTest, CreatingLeavesOnlyTheStoreAndClearsAbandonedScratchFiles) {
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string abandoned = ".prefs.sqlite.new-" + std::to_string(child) + "-0";
  const std::string live = ".prefs.sqlite.new-" + std::to_string(::getpid()) + "-99";
  writeBytes(dir_ / abandoned, "half made");
  writeBytes(dir_ / (abandoned + "-journal"), "journal");
  writeBytes(dir_ / live, "being made");

  SqlitePreferenceStore::open(file_)->setInt("k", 2);
  EXPECT_EQ(dir_.names(), (std::set<std::string>{"prefs.sqlite", live}));
  EXPECT_EQ(SqlitePreferenceStore::open(file_, Invalid::Fail, Missing::Fail)->getInt("k"), 2);
}

struct DefaultPathCase {
  std::optional<std::string> xdg;
  std::optional<std::string> home;
  std::optional<std::string> expected;  ///< nullopt: throws
};

TEST(SqlitePreferenceStoreDefaultPath, FollowsXdgThenHome) {
  const std::vector<DefaultPathCase> cases = {
      {"/data", "/home/u", "/data/quadflight/prefs.sqlite"},
      {"/data", std::nullopt, "/data/quadflight/prefs.sqlite"},
      {std::nullopt, "/home/u", "/home/u/.local/share/quadflight/prefs.sqlite"},
      {"", "/home/u", "/home/u/.local/share/quadflight/prefs.sqlite"},
      {"relative/data", "/home/u", "/home/u/.local/share/quadflight/prefs.sqlite"},
      {std::nullopt, std::nullopt, std::nullopt},
      {"relative", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)"));
    prefstest::ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    prefstest::ScopedEnv home("HOME", c.home);
    if (c.expected) {
      EXPECT_EQ(SqlitePreferenceStore::defaultPath(), fs::path(*c.expected));
    } else {
      EXPECT_THROW(SqlitePreferenceStore::defaultPath(), std::runtime_error);
    }
  }
}

}  // namespace
}  // namespace qf
