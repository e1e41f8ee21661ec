#pragma once
// The persistent key-value store for settings: case-sensitive keys, each holding one int, float
// or string entry. Getters of an absent key (or of an entry of another type) return the default.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qf {

enum class PrefType { Int, Float, String };

/// Name of a type as the tools print and parse it: "int", "float", "string".
const char* prefTypeName(PrefType t);
std::optional<PrefType> parsePrefType(const std::string& name);

struct PrefEntry {
  std::string key;
  std::variant<std::int32_t, float, std::string> value;  ///< index follows PrefType
  PrefType type() const { return static_cast<PrefType>(value.index()); }
};

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual bool hasKey(const std::string& key) const = 0;
  /// The stored float, or `fallback` when the key is absent or holds another type.
  virtual float getFloat(const std::string& key, float fallback = 0.f) const = 0;
  virtual std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = {}) const = 0;
  /// Each set replaces the entry (whatever its type) and is durable when the call returns.
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setInt(const std::string& key, std::int32_t value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  /// Removes the entry; returns false when there was none.
  virtual bool deleteKey(const std::string& key) = 0;
  /// The entry under `key`, if any.
  virtual std::optional<PrefEntry> entry(const std::string& key) const = 0;
  /// Every entry, sorted by key (byte order).
  virtual std::vector<PrefEntry> entries() const = 0;
};

}  // namespace qf
