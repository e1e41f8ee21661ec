#pragma once
// Setting one described field of a component from text ("12.5", "true", "1,2,3", "Manual"),
// for command-line overrides.

#include <optional>
#include <string>

#include "core/math/Vector3.h"

namespace qf {

class Component;

/// Sets `field` of `c` from `text`. Returns an empty string on success, else what went wrong
/// (unknown field, value that does not fit the field's type).
std::string setFieldFromText(Component& c, const std::string& field, const std::string& text);

/// "x,y,z" as a vector of finite numbers, or none.
std::optional<Vector3> parseVector3(const std::string& text);

}  // namespace qf
