#pragma once
// Reading a setting whose kind is known (a float, a flag or count, a text) from the preference
// store, so that an entry of another kind or a value the simulation cannot use never reaches it.

#include <cstdint>
#include <optional>
#include <string>

#include "core/prefs/PreferenceStore.h"

namespace qf {

/// The float stored under `key`, or nullopt when there is none or it cannot serve as one.
/// An int entry is taken when the float holds it exactly (such as 10 for 10.0). An entry of
/// another kind, an int no float holds exactly, a value that is not finite, or a store that
/// cannot be read gives nullopt and one error line in the log naming the key, so the caller keeps
/// its configured value. An absent key gives nullopt without a word.
std::optional<float> readFloatSetting(const PreferenceStore& prefs, const std::string& key);

/// The int stored under `key`, as readFloatSetting does it: a float entry is taken when it is a
/// whole number within the 32-bit range.
std::optional<std::int32_t> readIntSetting(const PreferenceStore& prefs, const std::string& key);

/// The text stored under `key`; any other kind of entry gives nullopt and one error line.
std::optional<std::string> readStringSetting(const PreferenceStore& prefs, const std::string& key);

}  // namespace qf
