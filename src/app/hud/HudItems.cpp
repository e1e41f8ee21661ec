#include "app/hud/HudItems.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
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
  const auto* text = o.getComponent<Text>();
  const bool showImage = image && image->enabled && image->color.a > 0.f;
  const bool showText = text && text->enabled && text->color.a > 0.f && !text->text.empty();
  if (rect && (showImage || showText)) {
    const float s = rect->scaleFactor();
    const Vector2 size = rect->size() * s;
    const Vector2 min = rect->canvasMin() * s;
    const Vector2 pivot = rect->canvasPivot() * s;
    if (showImage) {
      // Turn the element's frame about its pivot (screen y up), then flip into window pixels.
      const Quaternion q = o.transform().localRotation();
      const Vector3 ex = q * Vector3{size.x * 0.5f, 0.f, 0.f};
      const Vector3 ey = q * Vector3{0.f, size.y * 0.5f, 0.f};
      const Vector2 mid = min + size * 0.5f - pivot;
      const Vector3 midTurned = q * Vector3{mid.x, mid.y, 0.f};
      HudItem item;
      item.kind = image->picture ? HudItem::Kind::Picture : kindOf(image->sprite);
      item.picture = image->picture;
      item.center = {pivot.x + midTurned.x, screenHeight - (pivot.y + midTurned.y)};
      item.axisX = {ex.x, -ex.y};
      item.axisY = {ey.x, -ey.y};
      item.color = image->color;
      if (const auto* b = o.getComponent<Button>(); b && b->pressed()) {
        item.color = {item.color.r * 0.7f, item.color.g * 0.7f, item.color.b * 0.7f, item.color.a};
      }
      out.push_back(item);
    }
    if (showText) {
      HudItem item;
      item.kind = HudItem::Kind::Text;
      item.center = {min.x + size.x * 0.5f, screenHeight - (min.y + size.y * 0.5f)};
      item.axisX = {size.x * 0.5f, 0.f};
      item.axisY = {0.f, -size.y * 0.5f};
      item.color = text->color;
      item.text = text->text;
      item.fontPixels = text->fontSize * s;
      item.alignment = text->alignment;
      out.push_back(item);
    }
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
