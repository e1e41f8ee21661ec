#pragma once
// The console log: single lines at information, warning or error level, delivered to one sink.
// The default sink writes to stderr; tests install a CapturingLogSink.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, std::string_view line) = 0;
};

/// Writes "line" (info), "warning: line" or "error: line" to stderr.
class StderrLogSink final : public LogSink {
 public:
  void write(LogLevel level, std::string_view line) override;
};

/// Keeps every line, for tests.
class CapturingLogSink final : public LogSink {
 public:
  struct Entry {
    LogLevel level;
    std::string line;
  };
  void write(LogLevel level, std::string_view line) override {
    entries.push_back({level, std::string(line)});
  }
  /// Number of entries at `level` whose text equals `line`.
  int count(LogLevel level, std::string_view line) const;
  /// Number of entries at `level`.
  int count(LogLevel level) const;
  std::vector<Entry> entries;
};

namespace log {
/// Longest line one call writes (bytes); a longer one is cut at a character boundary and ends
/// with the count of bytes left out, so a huge value in a message cannot flood the log.
inline constexpr std::size_t kMaxLineBytes = 4096;
/// `line` as the log writes it: unchanged up to kMaxLineBytes, otherwise cut with the count.
std::string capped(std::string_view line);
/// Replaces the sink; returns the previous one. Main thread only.
std::shared_ptr<LogSink> setSink(std::shared_ptr<LogSink> sink);
void info(std::string_view line);
/// Something the user should know that does not stop the step (no sound device, ...).
void warning(std::string_view line);
void error(std::string_view line);

/// "error: ", "warning: " or "" for information lines.
const char* levelPrefix(LogLevel level);
}  // namespace log

/// Installs a capturing sink for the lifetime of this object (tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture() : sink_(std::make_shared<CapturingLogSink>()), previous_(log::setSink(sink_)) {}
  ~ScopedLogCapture() { log::setSink(previous_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CapturingLogSink& sink() { return *sink_; }

 private:
  std::shared_ptr<CapturingLogSink> sink_;
  std::shared_ptr<LogSink> previous_;
};

}  // namespace qf
