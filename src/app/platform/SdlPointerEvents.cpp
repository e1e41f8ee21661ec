#include "app/platform/SdlPointerEvents.h"

#include "app/platform/PointerRouter.h"

namespace qf::app {

void routePointerEvent(PointerRouter& router, const SDL_Event& e, bool overlayHasMouse) {
  const auto at = [](int x, int y) { return Vector2{static_cast<float>(x), static_cast<float>(y)}; };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !overlayHasMouse) {
        router.mouseDown(at(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        router.mouseUp(at(e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) router.mouseMove(at(e.motion.x, e.motion.y));
      break;
    case SDL_FINGERDOWN:
      router.fingerDown(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERMOTION:
      router.fingerMove(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_FINGERUP:
      router.fingerUp(e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) router.releaseAll();
      break;
    default:
      break;
  }
}

}  // namespace qf::app
