#pragma once
// How the interface's widgets look, one style for all of them: a slider is a thin track with the
// part up to its value filled and a round handle at the value; a toggle is a box that is filled
// and ticked when on; a button brightens under the pointer and darkens while pressed. Each
// function turns one element's rectangle into the items to draw in its place.

#include <vector>

#include "app/hud/HudItems.h"

namespace qf::app {

/// Colour of filled tracks, ticked toggles and the handle's rim.
inline constexpr Color kAccent{0.93f, 0.42f, 0.14f, 1.f};

/// Where an element sits in window pixels (top-left origin, y down), not turned.
struct WidgetBox {
  Vector2 min;    ///< top-left corner (px)
  Vector2 size;   ///< width, height (px)
  float scale{};  ///< pixels per canvas unit
};

/// Track, fill up to `fraction` (0..1) and handle; `color` is the scene's track colour.
/// `active`: dragged or under the pointer (a larger handle).
void sliderItems(const WidgetBox& box, float fraction, Color color, bool active, std::vector<HudItem>& out);

/// The box, and when `on` its accent fill and a tick; `color` is the scene's box colour.
void toggleItems(const WidgetBox& box, bool on, Color color, bool hovered, bool pressed,
                 std::vector<HudItem>& out);

/// The button's face: rounded, lighter when `hovered`, darker when `pressed`.
HudItem buttonItem(const WidgetBox& box, Color color, bool hovered, bool pressed);

}  // namespace qf::app
