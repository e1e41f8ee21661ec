#include "game/race/BestLaps.h"

#include <cmath>

#include "core/prefs/PreferenceStore.h"

namespace qf::bestlaps {
namespace {

std::string timeKey(const std::string& course) {
  return std::string(kKeyPrefix) + "bestLap." + course;
}
std::string ghostKey(const std::string& course) {
  return std::string(kKeyPrefix) + "ghost." + course;
}

}  // namespace

std::optional<double> time(const PreferenceStore& prefs, const std::string& course) {
  const auto e = prefs.entry(timeKey(course));
  if (!e || e->type() != PrefType::Float) return std::nullopt;
  const float t = std::get<float>(e->value);
  if (!std::isfinite(t) || !(t > 0.f)) return std::nullopt;
  return t;
}

std::optional<GhostTrack> ghost(const PreferenceStore& prefs, const std::string& course) {
  const auto e = prefs.entry(ghostKey(course));
  if (!e || e->type() != PrefType::String) return std::nullopt;
  return GhostTrack::decode(std::get<std::string>(e->value));
}

void store(PreferenceStore& prefs, const std::string& course, double seconds, const GhostTrack& path) {
  prefs.setString(ghostKey(course), path.encode());
  prefs.setFloat(timeKey(course), static_cast<float>(seconds));
}

int resetAll(PreferenceStore& prefs) {
  int n = 0;
  const std::string prefix = kKeyPrefix;
  for (const auto& e : prefs.entries()) {
    if (e.key.compare(0, prefix.size(), prefix) == 0 && prefs.deleteKey(e.key)) ++n;
  }
  return n;
}

}  // namespace qf::bestlaps
