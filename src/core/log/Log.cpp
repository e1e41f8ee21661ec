#include "core/log/Log.h"

#include <cstdio>

namespace qf {
namespace {

std::shared_ptr<LogSink>& currentSink() {
  static std::shared_ptr<LogSink> sink = std::make_shared<StderrLogSink>();
  return sink;
}

}  // namespace

void StderrLogSink::write(LogLevel level, std::string_view line) {
  std::fprintf(stderr, "%s%.*s\n", log::levelPrefix(level), static_cast<int>(line.size()), line.data());
}

int CapturingLogSink::count(LogLevel level, std::string_view line) const {
  int n = 0;
  for (const auto& e : entries) n += (e.level == level && e.line == line) ? 1 : 0;
  return n;
}

int CapturingLogSink::count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries) n += e.level == level ? 1 : 0;
  return n;
}

namespace log {

std::shared_ptr<LogSink> setSink(std::shared_ptr<LogSink> sink) {
  auto previous = currentSink();
  currentSink() = sink ? std::move(sink) : std::make_shared<StderrLogSink>();
  return previous;
}

std::string capped(std::string_view line) {
  if (line.size() <= kMaxLineBytes) return std::string(line);
  std::size_t cut = kMaxLineBytes;
  // Never end inside a UTF-8 sequence: back up over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  return std::string(line.substr(0, cut)) + "... (" + std::to_string(line.size() - cut) +
         " more bytes not shown)";
}

void info(std::string_view line) {
  if (line.size() > kMaxLineBytes) return currentSink()->write(LogLevel::Info, capped(line));
  currentSink()->write(LogLevel::Info, line);
}
void warning(std::string_view line) {
  currentSink()->write(LogLevel::Warning, line);
}
const char* levelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Info:
      break;
  }
  return "";
}
void error(std::string_view line) {
  if (line.size() > kMaxLineBytes) return currentSink()->write(LogLevel::Error, capped(line));
  currentSink()->write(LogLevel::Error, line);
}

}  // namespace log
}  // namespace qf
