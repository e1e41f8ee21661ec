#include "core/prefs/MemoryPreferenceStore.h"

namespace qf {
namespace {

template <class T, class Map>
T typedOr(const Map& map, const std::string& key, const T& fallback) {
  auto it = map.find(key);
  if (it == map.end()) return fallback;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

}  // namespace

float MemoryPreferenceStore::getFloat(const std::string& key, float fallback) const {
  return typedOr<float>(map_, key, fallback);
}
std::int32_t MemoryPreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
  return typedOr<std::int32_t>(map_, key, fallback);
}
std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  return typedOr<std::string>(map_, key, fallback);
}

std::optional<PrefEntry> MemoryPreferenceStore::entry(const std::string& key) const {
  auto it = map_.find(key);
  if (it == map_.end()) return std::nullopt;
  return PrefEntry{it->first, it->second};
}

std::vector<PrefEntry> MemoryPreferenceStore::entries() const {
  std::vector<PrefEntry> out;
  for (const auto& [k, v] : map_) out.push_back({k, v});
  return out;
}

}  // namespace qf
