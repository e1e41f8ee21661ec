#pragma once
// The size a window really has on the display server. SDL keeps its own idea of it, and without a
// window manager that idea can be wrong: a full-screen request that nobody carries out leaves SDL
// believing the window covers the desktop while it is as small as before.

#include <SDL.h>

#include <optional>

#include "core/math/Vector2.h"

namespace qf::app {

/// The window's size in pixels as the X server has it; none on other video drivers or when the
/// server cannot say.
std::optional<Vector2> realWindowSize(SDL_Window* window);

}  // namespace qf::app
