#pragma once
// A preference store that lives in memory only: tests and reproducible headless runs.

#include <map>

#include "core/prefs/PreferenceStore.h"

namespace qf {

class MemoryPreferenceStore final : public PreferenceStore {
 public:
  bool hasKey(const std::string& key) const override { return map_.count(key) > 0; }
  float getFloat(const std::string& key, float fallback = 0.f) const override;
  std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const override;
  std::string getString(const std::string& key, const std::string& fallback = {}) const override;
  void setFloat(const std::string& key, float value) override { map_[key] = value; }
  void setInt(const std::string& key, std::int32_t value) override { map_[key] = value; }
  void setString(const std::string& key, const std::string& value) override { map_[key] = value; }
  bool deleteKey(const std::string& key) override { return map_.erase(key) > 0; }
  std::optional<PrefEntry> entry(const std::string& key) const override;
  std::vector<PrefEntry> entries() const override;

 private:
  std::map<std::string, decltype(PrefEntry::value)> map_;
};

}  // namespace qf
