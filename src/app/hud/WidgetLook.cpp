#include "app/hud/WidgetLook.h"

#include <algorithm>

namespace qf::app {
namespace {

HudItem box(HudItem::Kind kind, Vector2 center, Vector2 half, Color color, float rounding = 0.f) {
  HudItem it;
  it.kind = kind;
  it.center = center;
  it.axisX = {half.x, 0.f};
  it.axisY = {0.f, -half.y};
  it.color = color;
  it.rounding = rounding;
  return it;
}

Color mix(Color c, Color to, float t) {
  return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a};
}

Color lit(Color c, bool hovered, bool pressed) {
  if (pressed) return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a};
  if (hovered) return mix(c, {1.f, 1.f, 1.f, c.a}, 0.18f);
  return c;
}

}  // namespace

void sliderItems(const WidgetBox& b, float fraction, Color color, bool active, std::vector<HudItem>& out) {
  fraction = std::clamp(fraction, 0.f, 1.f);
  const float midY = b.min.y + b.size.y * 0.5f;
  const float trackH = std::max(2.f, std::min(b.size.y, 6.f * b.scale));
  const float round = trackH * 0.5f;
  out.push_back(box(HudItem::Kind::Rect, {b.min.x + b.size.x * 0.5f, midY}, {b.size.x * 0.5f, trackH * 0.5f},
                    color, round));
  const float fillW = b.size.x * fraction;
  if (fillW > 0.5f) {
    out.push_back(box(HudItem::Kind::Rect, {b.min.x + fillW * 0.5f, midY}, {fillW * 0.5f, trackH * 0.5f},
                      kAccent, round));
  }
  // The handle is larger than the track so it can be seen and grabbed; it grows under the finger.
  const float r = std::max(b.size.y * 0.75f, 8.f * b.scale) * (active ? 1.2f : 1.f);
  const Vector2 at{b.min.x + fillW, midY};
  out.push_back(box(HudItem::Kind::Ellipse, at, {r, r}, kAccent));
  out.push_back(box(HudItem::Kind::Ellipse, at, {r * 0.7f, r * 0.7f}, {1.f, 1.f, 1.f, 1.f}));
}

void toggleItems(const WidgetBox& b, bool on, Color color, bool hovered, bool pressed,
                 std::vector<HudItem>& out) {
  const Vector2 center = b.min + b.size * 0.5f;
  const Vector2 half = b.size * 0.5f;
  const float round = std::min(half.x, half.y) * 0.3f;
  out.push_back(box(HudItem::Kind::Rect, center, half, lit(on ? kAccent : color, hovered, pressed), round));
  if (on) {
    out.push_back(box(HudItem::Kind::Check, center, half * 0.6f, {1.f, 1.f, 1.f, 1.f}));
  } else {
    HudItem frame = box(HudItem::Kind::Frame, center, half, {1.f, 1.f, 1.f, 0.6f}, round);
    out.push_back(frame);
  }
}

HudItem buttonItem(const WidgetBox& b, Color color, bool hovered, bool pressed) {
  const float round = std::min({6.f * b.scale, b.size.x * 0.5f, b.size.y * 0.5f});
  return box(HudItem::Kind::Rect, b.min + b.size * 0.5f, b.size * 0.5f, lit(color, hovered, pressed), round);
}

}  // namespace qf::app
