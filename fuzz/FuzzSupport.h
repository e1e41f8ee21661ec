#pragma once
// What the fuzz targets share: a log that drops its lines (a target logs on every bad input) and
// the input as text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/log/Log.h"

namespace qf::fuzz {

class DroppingLogSink final : public LogSink {
 public:
  void write(LogLevel, std::string_view) override {}
};

/// Installs the dropping log once per process.
inline void quietLog() {
  static const bool installed = (log::setSink(std::make_shared<DroppingLogSink>()), true);
  (void)installed;
}

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace qf::fuzz
