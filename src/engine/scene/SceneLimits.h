#pragma once
// How large a scene file may be. A scene past these bounds is refused when it loads, with a
// message naming the bound, instead of taking minutes to build or running out of stack.

#include <cstddef>

namespace qf {

/// Largest scene file (bytes); the game's own scenes are under 100 KiB.
inline constexpr std::size_t kMaxSceneBytes = 4u << 20;
/// Most objects in one file, templates and children included.
inline constexpr std::size_t kMaxSceneObjects = 10000;
/// Deepest "children" nesting: a top-level object is at depth 1.
inline constexpr int kMaxSceneDepth = 64;

}  // namespace qf
