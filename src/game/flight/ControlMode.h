#pragma once
// What the sticks mean to the flight controller, for attitude and for height.

#include <array>
#include <cstdint>

namespace qf {

enum class ControlMode : std::int32_t {
  Stabilized = 0,  ///< sticks set angles / climb rate; the controller holds them
  Manual = 1,      ///< sticks set body rates / add to the motors' base speed
};

/// Names of the values, as scene files write them.
inline constexpr std::array<const char*, 2> kControlModeNames{"Stabilized", "Manual"};

}  // namespace qf
