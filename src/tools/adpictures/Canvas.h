#pragma once
// An RGBA picture to draw the project's ad pictures on: gradients, discs, rings, thick lines,
// boxes and block-font text. Coordinates are pixels from the top-left corner.

#include <cstdint>
#include <string_view>
#include <vector>

namespace qf::adpictures {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  /// Rows top to bottom, four bytes a pixel, alpha 255.
  const std::vector<std::uint8_t>& rgba() const { return pixels_; }

  void verticalGradient(Rgb top, Rgb bottom);
  void box(int x, int y, int w, int h, Rgb colour);
  void disc(float cx, float cy, float radius, Rgb colour);
  void ring(float cx, float cy, float radius, float thickness, Rgb colour);
  void line(float x0, float y0, float x1, float y1, float thickness, Rgb colour);
  /// Block text with its top-left corner at (x, y), each font pixel `scale` pixels wide.
  void text(int x, int y, int scale, std::string_view text, Rgb colour);
  /// Width of `text` at `scale`.
  static int textWidth(std::string_view text, int scale);
  /// A top view of a four-rotor drone centred at (cx, cy), `size` pixels from rotor to rotor.
  void drone(float cx, float cy, float size, Rgb body, Rgb rotors);

 private:
  void set(int x, int y, Rgb colour);
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace qf::adpictures
