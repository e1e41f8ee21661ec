#pragma once
// The game's window and its OpenGL 3.3 core context (SDL2). Owns SDL's video subsystem for its
// lifetime.

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "core/math/Vector2.h"

namespace qf::app {

/// SDL could not open a display (no X11 or Wayland server, or no usable OpenGL 3.3).
struct NoDisplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The smallest window the interface is laid out for (window coordinates).
inline constexpr int kMinWidth = 400;
inline constexpr int kMinHeight = 280;

struct WindowSettings {
  std::string title = "quadflight";
  int width = 800;  ///< windowed size (window coordinates)
  int height = 480;
  bool fullscreen = false;  ///< desktop full screen
  bool vsync = true;        ///< adaptive vertical sync, else every frame at once
};

class SdlWindow {
 public:
  /// Opens the window and makes its context current; throws NoDisplayError.
  explicit SdlWindow(const WindowSettings& settings);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  SDL_GLContext context() const { return context_; }

  /// Size in window coordinates (mouse events use these).
  Vector2 size() const;
  /// Size of the drawable in pixels (the viewport and the interface use these).
  Vector2 pixelSize() const;

  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }

  /// The swap interval in use: -1 adaptive, 1 every refresh, 0 none.
  int swapInterval() const { return swapInterval_; }
  void swap() { SDL_GL_SwapWindow(window_); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool fullscreen_ = false;
  int swapInterval_ = 0;
};

}  // namespace qf::app
