// Reading and writing entries of the SQLite preference store, across reopening and processes.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <limits>
#include <random>

#include "core/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PrefsTestFiles.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace qf {
namespace {

using prefstest::TempDir;
using Value = decltype(PrefEntry::value);

// Floats compared bit for bit, so that -0 and 0 (or a rounded neighbour) count as different.
bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

void expectSameEntries(const std::vector<PrefEntry>& got, const std::vector<PrefEntry>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].key, want[i].key);
    EXPECT_TRUE(sameValue(got[i].value, want[i].value)) << "entry " << want[i].key;
  }
}

void set(PreferenceStore& s, const std::string& key, const Value& v) {
  if (auto* i = std::get_if<std::int32_t>(&v)) s.setInt(key, *i);
  if (auto* f = std::get_if<float>(&v)) s.setFloat(key, *f);
  if (auto* str = std::get_if<std::string>(&v)) s.setString(key, *str);
}

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePreferenceStore> open() { return SqlitePreferenceStore::open(file_); }
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "prefs.sqlite";
};

TEST_F(SqlitePreferenceStoreTest, ValuesComeBackExactlyAfterReopening) {
  using L = std::numeric_limits<float>;
  using I = std::numeric_limits<std::int32_t>;
  const std::vector<std::pair<std::string, Value>> cases = {
      {"f.tenth", 0.1f},
      {"f.above2^24", std::nextafter(16777216.f, L::infinity())},
      {"f.negzero", -0.f},
      {"f.zero", 0.f},
      {"f.denorm", L::denorm_min()},
      {"f.max", L::max()},
      {"f.lowest", L::lowest()},
      {"f.inf", L::infinity()},
      {"f.-inf", -L::infinity()},
      {"f.third", 1.f / 3.f},
      {"i.min", I::min()},
      {"i.max", I::max()},
      {"i.zero", 0},
      {"i.minus1", -1},
      {"s.empty", std::string()},
      {"s.unicode", std::string("h\xC3\xA9llo \xE2\x9C\x88 \xF0\x9F\x9A\x81")},
      {"s.controls", std::string("tab\there\nnew line\\ 'quote\" %s")},
      {"s.nul", std::string("a\0b", 3)},
      {"s.long", std::string(200000, 'x')},
      {"\xE9\xA3\x9E\xE8\xA1\x8C key", 7},
      {"", std::string("empty key")},
  };
  {
    auto s = open();
    for (const auto& [k, v] : cases) set(*s, k, v);
  }
  auto s = open();
  for (const auto& [k, v] : cases) {
    auto e = s->entry(k);
    ASSERT_TRUE(e) << k;
    EXPECT_TRUE(sameValue(e->value, v)) << k;
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(s->getFloat("f.negzero", 1.f)), std::bit_cast<std::uint32_t>(-0.f));
  EXPECT_EQ(s->getInt("i.min"), I::min());
  EXPECT_EQ(s->getString("s.nul"), std::string("a\0b", 3));
}

TEST_F(SqlitePreferenceStoreTest, GettersOfAbsentOrOtherTypedKeysReturnTheFallback) {
  auto s = open();
  s->setInt("i", 5);
  s->setFloat("f", 2.5f);
  s->setString("s", "text");
  s->setString("num", "12");  // a string that looks like a number is still a string
  for (const char* key : {"i", "f", "s", "num", "absent", "I"}) {
    SCOPED_TRACE(key);
    auto e = s->entry(key);
    bool isInt = e && e->type() == PrefType::Int;
    bool isFloat = e && e->type() == PrefType::Float;
    bool isString = e && e->type() == PrefType::String;
    EXPECT_EQ(s->hasKey(key), e.has_value());
    EXPECT_EQ(s->getInt(key, -99), isInt ? 5 : -99);
    EXPECT_EQ(s->getFloat(key, -9.5f), isFloat ? 2.5f : -9.5f);
    EXPECT_EQ(s->getString(key, "fb"), isString ? s->getString(key) : "fb");
  }
  EXPECT_FALSE(s->hasKey("I"));  // keys are case-sensitive
}

TEST_F(SqlitePreferenceStoreTest, SetReplacesAnEntryOfAnyType) {
  auto s = open();
  s->setInt("k", 1);
  s->setString("k", "one");
  EXPECT_EQ(s->getInt("k", -1), -1);
  EXPECT_EQ(s->getString("k"), "one");
  s->setFloat("k", 1.5f);
  s = open();
  expectSameEntries(s->entries(), {{"k", 1.5f}});
}

TEST_F(SqlitePreferenceStoreTest, DeleteKeyRemovesOnceAndForGood) {
  auto s = open();
  s->setInt("a", 1);
  s->setInt("b", 2);
  EXPECT_TRUE(s->deleteKey("a"));
  EXPECT_FALSE(s->deleteKey("a"));
  EXPECT_FALSE(s->deleteKey("never"));
  EXPECT_FALSE(s->hasKey("a"));
  s = open();
  expectSameEntries(s->entries(), {{"b", 2}});
}

// The same random mix of sets and deletes on this store and on the in-memory one must leave the
// same entries, in the same (byte) order, before and after reopening.
TEST_F(SqlitePreferenceStoreTest, BehavesLikeTheMemoryStore) {
  const std::vector<std::string> keys = {"a", "B", "b", "ab",    "a b", "\xC3\xA4",
                                         "z", "Z", "~", "a\x01", "a0"};
  std::mt19937 rng(1234);
  MemoryPreferenceStore memory;
  auto s = open();
  for (int step = 0; step < 400; ++step) {
    const std::string& key = keys[rng() % keys.size()];
    switch (rng() % 4) {
      case 0: {
        auto v = static_cast<std::int32_t>(rng());
        memory.setInt(key, v);
        s->setInt(key, v);
        break;
      }
      case 1: {
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isnan(v)) v = 0.25f;
        memory.setFloat(key, v);
        s->setFloat(key, v);
        break;
      }
      case 2: {
        std::string v = "v" + std::to_string(rng() % 1000);
        memory.setString(key, v);
        s->setString(key, v);
        break;
      }
      default:
        EXPECT_EQ(s->deleteKey(key), memory.deleteKey(key)) << "step " << step;
    }
    if (step % 50 == 0) expectSameEntries(s->entries(), memory.entries());
  }
  s = open();
  expectSameEntries(s->entries(), memory.entries());
}

TEST_F(SqlitePreferenceStoreTest, NaNIsRefusedAndTheOldValueKept) {
  auto s = open();
  s->setFloat("f", 1.f);
  EXPECT_THROW(s->setFloat("f", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  EXPECT_EQ(s->getFloat("f"), 1.f);
}

TEST_F(SqlitePreferenceStoreTest, ASetIsSeenAtOnceByAnotherOpenStore) {
  auto a = open();
  auto b = open();
  a->setInt("shared", 1);
  EXPECT_EQ(b->getInt("shared"), 1);
  b->setString("shared", "from b");
  EXPECT_EQ(a->getString("shared"), "from b");
  EXPECT_TRUE(a->deleteKey("shared"));
  EXPECT_FALSE(b->hasKey("shared"));
}

// A set that has returned must survive the process being killed before it closes the store.
TEST_F(SqlitePreferenceStoreTest, ASetSurvivesTheProcessBeingKilled) {
  open()->setInt("before", 1);
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto s = open();
    s->setInt("before", 2);
    s->setString("last", "words");
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  auto s = open();
  EXPECT_EQ(s->getInt("before"), 2);
  EXPECT_EQ(s->getString("last"), "words");
}

// With no room to grow any file (as on a full disk) a set must throw, and lose nothing else.
TEST_F(SqlitePreferenceStoreTest, ASetThatCannotBeWrittenThrows) {
  open()->setString("kept", "yes");
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto s = open();
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    int result = 1;  // 1: the set did not throw
    try {
      s->setString("big", std::string(1 << 20, 'x'));
    } catch (const std::runtime_error& e) {
      result =
          std::string(e.what()).find("big") != std::string::npos && s->getString("kept") == "yes" ? 0 : 3;
    }
    ::_exit(result);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no exception, 3: wrong message or lost entry";
  auto s = open();
  EXPECT_EQ(s->getString("kept"), "yes");
  EXPECT_FALSE(s->hasKey("big"));
}

TEST_F(SqlitePreferenceStoreTest, ASetOnAReadOnlyFileThrows) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
  open()->setInt("k", 1);
  std::filesystem::permissions(file_, std::filesystem::perms::owner_read);
  auto s = open();
  EXPECT_EQ(s->getInt("k"), 1);
  EXPECT_THROW(s->setInt("k", 2), std::runtime_error);
  EXPECT_EQ(s->getInt("k"), 1);
}

}  // namespace
}  // namespace qf
