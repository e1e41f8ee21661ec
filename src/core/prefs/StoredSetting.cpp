#include "core/prefs/StoredSetting.h"

#include <cmath>
#include <exception>
#include <limits>

#include "core/log/Log.h"

namespace qf {
namespace {

void reject(const std::string& key, const std::string& why, const char* wanted) {
  log::error("stored setting '" + key + "' " + why + "; it is not used as a " + wanted +
             " and the configured value is kept");
}

std::optional<PrefEntry> entryOf(const PreferenceStore& prefs, const std::string& key, const char* wanted) {
  try {
    return prefs.entry(key);
  } catch (const std::exception& e) {
    reject(key, std::string("cannot be read (") + e.what() + ")", wanted);
    return std::nullopt;
  }
}

std::string held(const PrefEntry& e) {
  return std::string("holds a value of type ") + prefTypeName(e.type());
}

}  // namespace

std::optional<float> readFloatSetting(const PreferenceStore& prefs, const std::string& key) {
  constexpr const char* kWanted = "float";
  const std::optional<PrefEntry> e = entryOf(prefs, key, kWanted);
  if (!e) return std::nullopt;
  if (const float* f = std::get_if<float>(&e->value)) {
    if (std::isfinite(*f)) return *f;
    reject(key, "is not a finite number", kWanted);
    return std::nullopt;
  }
  if (const std::int32_t* i = std::get_if<std::int32_t>(&e->value)) {
    const auto f = static_cast<float>(*i);
    // 2^31 itself rounds up from INT32_MAX, so the round trip is checked in 64 bits.
    if (static_cast<std::int64_t>(f) == *i) return f;
    reject(key, "holds the int " + std::to_string(*i) + ", which a float cannot hold exactly", kWanted);
    return std::nullopt;
  }
  reject(key, held(*e), kWanted);
  return std::nullopt;
}

std::optional<std::int32_t> readIntSetting(const PreferenceStore& prefs, const std::string& key) {
  constexpr const char* kWanted = "whole number";
  const std::optional<PrefEntry> e = entryOf(prefs, key, kWanted);
  if (!e) return std::nullopt;
  if (const std::int32_t* i = std::get_if<std::int32_t>(&e->value)) return *i;
  if (const float* f = std::get_if<float>(&e->value)) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    const double d = *f;
    if (std::isfinite(d) && std::trunc(d) == d && d >= kMin && d <= kMax) return static_cast<std::int32_t>(d);
    reject(key, "holds a float that is not a 32-bit whole number", kWanted);
    return std::nullopt;
  }
  reject(key, held(*e), kWanted);
  return std::nullopt;
}

std::optional<std::string> readStringSetting(const PreferenceStore& prefs, const std::string& key) {
  constexpr const char* kWanted = "text";
  std::optional<PrefEntry> e = entryOf(prefs, key, kWanted);
  if (!e) return std::nullopt;
  if (std::string* s = std::get_if<std::string>(&e->value)) return std::move(*s);
  reject(key, held(*e), kWanted);
  return std::nullopt;
}

}  // namespace qf
