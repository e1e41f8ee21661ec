#pragma once
// Paints HudItems into an ImGui draw list (the background list keeps them under ImGui's windows).

#include <imgui.h>

#include <vector>

#include "app/ads/PictureTextures.h"
#include "app/hud/DroneMarker.h"
#include "app/hud/HudItems.h"

namespace qf::app {

/// Draws the items in order, later ones on top; `scale` turns their pixels into the list's units.
/// Texts are drawn with `font` (the list's current font when null); pictures with the textures of
/// `textures` (skipped when null).
void paintHud(const std::vector<HudItem>& items, ImDrawList& list, float scale = 1.f, ImFont* font = nullptr,
              PictureTextures* textures = nullptr);

/// Draws the ring or the edge arrow that shows where the drone is; `scale` as for paintHud.
void paintDroneMarker(const DroneMarker& marker, ImDrawList& list, float scale = 1.f);

}  // namespace qf::app
