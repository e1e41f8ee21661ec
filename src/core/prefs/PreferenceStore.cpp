#include "core/prefs/PreferenceStore.h"

namespace qf {

const char* prefTypeName(PrefType t) {
  switch (t) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "?";
}

std::optional<PrefType> parsePrefType(const std::string& name) {
  if (name == "int") return PrefType::Int;
  if (name == "float") return PrefType::Float;
  if (name == "string") return PrefType::String;
  return std::nullopt;
}

}  // namespace qf
