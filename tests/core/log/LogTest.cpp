// One log call prints at most a bounded line, cut where a character ends.

#include "core/log/Log.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(LogTest, ALongLineIsCutAtACharacterBoundaryWithTheCountLeftOut) {
  ScopedLogCapture log;
  const std::string fits(log::kMaxLineBytes, 'a');
  log::info(fits);
  // "é" is two bytes; placed across the limit it must not be split.
  std::string across(log::kMaxLineBytes - 1, 'b');
  across += "\xC3\xA9";
  across += std::string(2'000'000, 'c');
  log::error(across);
  ASSERT_EQ(log.sink().entries.size(), 2u);
  EXPECT_EQ(log.sink().entries[0].line, fits);
  const std::string& cut = log.sink().entries[1].line;
  EXPECT_EQ(cut.substr(0, log::kMaxLineBytes - 1), across.substr(0, log::kMaxLineBytes - 1));
  EXPECT_EQ(cut.substr(log::kMaxLineBytes - 1), "... (2000002 more bytes not shown)");
}

}  // namespace
}  // namespace qf
