#pragma once
// The best lap of each course, kept in the preference store: its time under
// "race.bestLap.<course>" (float, seconds) and its path under "race.ghost.<course>" (text, see
// GhostTrack). Every set is durable at once, like every other setting.

#include <optional>
#include <string>

#include "game/race/GhostTrack.h"

namespace qf {

class PreferenceStore;

namespace bestlaps {

inline constexpr const char* kKeyPrefix = "race.";

/// The stored best time of `course` (s), if any; an entry that is not a positive number is none.
std::optional<double> time(const PreferenceStore& prefs, const std::string& course);
/// The stored path of the best lap, if any and readable.
std::optional<GhostTrack> ghost(const PreferenceStore& prefs, const std::string& course);
/// Stores a new best lap: the path first, so a time never refers to a path of another lap.
void store(PreferenceStore& prefs, const std::string& course, double seconds, const GhostTrack& path);
/// Deletes the best laps of every course; returns how many entries went.
int resetAll(PreferenceStore& prefs);

}  // namespace bestlaps
}  // namespace qf
