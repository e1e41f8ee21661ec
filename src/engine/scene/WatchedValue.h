#pragma once
// A setting that counts its changes in one process-wide version, so that systems which would
// otherwise compare many settings every step (the physics world and its static colliders) look
// again only after something was changed. Reads and writes like the value itself.

#include <atomic>
#include <cstdint>

namespace qf {

/// Goes up whenever any WatchedValue changes (or is handed out for writing).
inline std::atomic<std::uint64_t> gWatchedValueVersion{0};
inline std::uint64_t watchedValueVersion() {
  return gWatchedValueVersion.load(std::memory_order_relaxed);
}

template <class T>
class WatchedValue {
 public:
  WatchedValue(T value = T{}) : value_(value) {}  // NOLINT: implicit, like the value
  WatchedValue(const WatchedValue& other) : value_(other.value_) {}
  WatchedValue& operator=(const WatchedValue& other) { return *this = other.value_; }
  WatchedValue& operator=(const T& value) {
    if (!(value == value_)) {
      value_ = value;
      gWatchedValueVersion.fetch_add(1, std::memory_order_relaxed);
    }
    return *this;
  }
  operator const T&() const { return value_; }  // NOLINT: implicit, like the value
  const T& get() const { return value_; }
  /// The value for a writer that goes through a reference (field visitors); counts as a change.
  T& writable() {
    gWatchedValueVersion.fetch_add(1, std::memory_order_relaxed);
    return value_;
  }

 private:
  T value_;
};

}  // namespace qf
