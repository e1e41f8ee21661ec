#pragma once
// A text for the screen in the run's language: the dictionary's Say when there is a dictionary,
// the English text as it stands when there is none (scenes started without the intro, tests).

#include <string>

namespace qf {

std::string localized(const std::string& english);

}  // namespace qf
