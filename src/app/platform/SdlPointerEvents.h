#pragma once
// Feeds SDL's mouse, touch and focus events to a PointerRouter.

#include <SDL.h>

namespace qf::app {

class PointerRouter;

/// Delivers `e` when it is a pointer event. Mouse events SDL makes up from touches are skipped
/// (the touches themselves are delivered). `overlayHasMouse`: the 2D overlay (buttons, menus)
/// is under the mouse, so a press there does not reach the interface.
void routePointerEvent(PointerRouter& router, const SDL_Event& e, bool overlayHasMouse);

}  // namespace qf::app
