#include "app/GameLoop.h"

#include <imgui.h>

#include <algorithm>

#include "app/hud/FlightReadoutView.h"
#include "app/hud/HudButtons.h"
#include "app/hud/HudItems.h"
#include "app/hud/HudPainter.h"
#include "app/platform/SdlPointerEvents.h"
#include "engine/ui/UiSystem.h"

namespace qf::app {

GameLoop::GameLoop(const GameParts& parts) : p_(parts), pointers_(parts.world.ui()) {
  syncScreenSize();
}

void GameLoop::run() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  // Without vertical sync (virtual displays, some drivers) frames are paced to the display's rate
  // instead of spinning a core.
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(p_.window.handle());
  const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : 60;
  const double pace = p_.window.swapInterval() == 0 ? 1.0 / hz : 0.0;
  Uint64 last = SDL_GetPerformanceCounter();
  while (pollEvents()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The world caps a long frame itself; a zero step only comes from a coarse clock.
    const float delta = std::max(static_cast<float>(static_cast<double>(now - last) / frequency), 1e-4f);
    last = now;
    update(delta);
    draw();
    present();
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
    if (spent < pace) SDL_Delay(static_cast<Uint32>((pace - spent) * 1000.0));
  }
}

bool GameLoop::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
  return open_;
}

void GameLoop::handleEvent(const SDL_Event& e) {
  const bool overlayHasMouse = p_.imgui.processEvent(e);
  if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                             e.window.windowID == SDL_GetWindowID(p_.window.handle()))) {
    open_ = false;
    return;
  }
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
    p_.window.toggleFullscreen();
    return;
  }
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat) {
    telemetryOpen_ = !telemetryOpen_;
    return;
  }
  if (!deliverInput) return;
  if (p_.devices) p_.devices->handleEvent(e);
  routePointerEvent(pointers_, e, overlayHasMouse);
}

void GameLoop::syncScreenSize() {
  const Vector2 px = p_.window.pixelSize();
  if (px.x <= 0.f || px.y <= 0.f) return;  // minimised
  if (!(p_.world.ui().screenSize() == px)) p_.world.ui().setScreenSize(px);
  pointers_.setWindowSize(p_.window.size(), px);
}

void GameLoop::update(float realDelta) {
  syncScreenSize();
  if (p_.devices && deliverInput) p_.devices->beginFrame(realDelta);
  p_.world.frame(realDelta);
  flight_.record(p_.world);
  p_.pulses.frameDone();
  if (p_.audio) p_.audio->publish();
}

void GameLoop::draw() {
  const Vector2 px = p_.window.pixelSize();
  p_.renderer.render(p_.world, px);
  p_.imgui.beginFrame();
  // ImGui draws in window coordinates, the interface is laid out in pixels.
  const float toWindow = px.x > 0.f ? p_.window.size().x / px.x : 1.f;
  // The readout first: the scene's own panels and alerts are drawn over it.
  drawFlightReadout(flight_, p_.devices && p_.devices->holdsHeight());
  textures_.collect();
  paintHud(collectHud(p_.world, px.y), *ImGui::GetBackgroundDrawList(), toWindow, p_.imgui.hudFont(),
           &textures_);
  drawHudButtons(p_.pulses, p_.world.find("Cameras") != nullptr, flight_.readout().has_value());
  drawTelemetry(flight_, telemetryOpen_);
  if (p_.devices) p_.devices->drawOverlay();
  p_.imgui.render();
}

}  // namespace qf::app
