#include "tools/adpictures/Canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/adpictures/BlockFont.h"

namespace qf::adpictures {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 255) {}

void Canvas::set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  auto* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = 255;
}

void Canvas::verticalGradient(Rgb top, Rgb bottom) {
  for (int y = 0; y < height_; ++y) {
    const float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0.0f;
    const auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(a + (b - a) * t);
    };
    const Rgb row{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)};
    for (int x = 0; x < width_; ++x) set(x, y, row);
  }
}

void Canvas::box(int x, int y, int w, int h, Rgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, colour);
}

void Canvas::disc(float cx, float cy, float radius, Rgb colour) {
  ring(cx, cy, radius / 2, radius, colour);
}

void Canvas::ring(float cx, float cy, float radius, float thickness, Rgb colour) {
  const float outer = radius + thickness / 2;
  const float inner = std::max(0.0f, radius - thickness / 2);
  for (int y = static_cast<int>(cy - outer); y <= static_cast<int>(cy + outer) + 1; ++y) {
    for (int x = static_cast<int>(cx - outer); x <= static_cast<int>(cx + outer) + 1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (d <= outer && d >= inner) set(x, y, colour);
    }
  }
}

void Canvas::line(float x0, float y0, float x1, float y1, float thickness, Rgb colour) {
  const float length = std::hypot(x1 - x0, y1 - y0);
  const int steps = std::max(1, static_cast<int>(length * 2));
  for (int s = 0; s <= steps; ++s) {
    const float t = static_cast<float>(s) / steps;
    disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, colour);
  }
}

int Canvas::textWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

void Canvas::text(int x, int y, int scale, std::string_view text, Rgb colour) {
  for (char c : text) {
    const auto rows = glyph(c);
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 5; ++column)
        if (rows[row] & (0x10 >> column)) box(x + column * scale, y + row * scale, scale, scale, colour);
    x += 6 * scale;
  }
}

void Canvas::drone(float cx, float cy, float size, Rgb body, Rgb rotors) {
  const float arm = size / 2;
  const float d = arm * 0.7071f;
  const float corners[4][2] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
  for (const auto& c : corners) line(cx, cy, cx + c[0], cy + c[1], size * 0.06f, body);
  for (const auto& c : corners) {
    ring(cx + c[0], cy + c[1], size * 0.2f, size * 0.035f, rotors);
    disc(cx + c[0], cy + c[1], size * 0.05f, body);
  }
  box(static_cast<int>(cx - size * 0.12f), static_cast<int>(cy - size * 0.12f),
      static_cast<int>(size * 0.24f), static_cast<int>(size * 0.24f), body);
}

}  // namespace qf::adpictures
