#include "app/hud/HudItems.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qf::app {
namespace {

HudItem::Kind kindOf(const std::string& sprite) {
  if (sprite == "circle") return HudItem::Kind::Ellipse;
  if (sprite == "ring") return HudItem::Kind::Ring;
  return HudItem::Kind::Rect;
}

void visit(const GameObject& o, float screenHeight, std::vector<HudItem>& out) {
  if (o.destroyed() || !o.activeInHierarchy()) return;
  const auto* rect = o.getComponent<RectTransform>();
  const auto* image = o.getComponent<Image>();
  if (rect && image && image->enabled && image->color.a > 0.f) {
    const float s = rect->scaleFactor();
    const Vector2 size = rect->size() * s;
    const Vector2 min = rect->canvasMin() * s;
    const Vector2 pivot = rect->canvasPivot() * s;
    // Turn the element's frame about its pivot (screen y up), then flip into window pixels.
    const Quaternion q = o.transform().localRotation();
    const Vector3 ex = q * Vector3{size.x * 0.5f, 0.f, 0.f};
    const Vector3 ey = q * Vector3{0.f, size.y * 0.5f, 0.f};
    const Vector2 mid = min + size * 0.5f - pivot;
    const Vector3 midTurned = q * Vector3{mid.x, mid.y, 0.f};
    const Vector2 centerUp{pivot.x + midTurned.x, pivot.y + midTurned.y};
    HudItem item;
    item.kind = kindOf(image->sprite);
    item.center = {centerUp.x, screenHeight - centerUp.y};
    item.axisX = {ex.x, -ex.y};
    item.axisY = {ey.x, -ey.y};
    item.color = image->color;
    out.push_back(item);
  }
  for (const Transform* child : o.transform().children()) visit(child->gameObject(), screenHeight, out);
}

}  // namespace

std::vector<HudItem> collectHud(const World& world, float screenHeight) {
  std::vector<HudItem> out;
  for (const GameObject* o : world.objects()) {
    if (!o->transform().parent()) visit(*o, screenHeight, out);
  }
  return out;
}

}  // namespace qf::app
