#include "engine/app/Screen.h"

#include <utility>

namespace qf {

void Screen::requestResolution(int width, int height, bool fullScreen) {
  last_ = {width, height, fullScreen};
  if (handler_) handler_(last_);
}

void Screen::setHandler(std::function<void(const ScreenResolution&)> handler) {
  handler_ = std::move(handler);
}

}  // namespace qf
