#include "app/hud/HudItems.h"

#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "support/TestScenes.h"

namespace qf::app {
namespace {

void expectNear(Vector2 a, Vector2 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

class HudItemsTest : public testing::Test {
 protected:
  HudItemsTest() {
    sticks = test::addSticks(w);
    for (const char* name : {"Canvas/LeftStick", "Canvas/RightStick"}) {
      w.find(name)->getComponent<Image>()->sprite = "circle";
    }
    w.runPendingCreation();
  }
  World w;
  test::Sticks sticks;
};

TEST_F(HudItemsTest, SticksLandWhereTheCanvasPlacesThemInWindowPixels) {
  struct Case {
    Vector2 screen;
    float scale;  // pixels per canvas unit
  };
  for (const Case& c : {Case{{800, 480}, 1.f}, Case{{1600, 960}, 2.f}}) {
    w.ui().setScreenSize(c.screen);
    const auto items = collectHud(w, c.screen.y);
    ASSERT_EQ(items.size(), 4u);  // each background, then its knob
    const HudItem& left = items[0];
    const HudItem& leftKnob = items[1];
    const HudItem& right = items[2];
    EXPECT_EQ(left.kind, HudItem::Kind::Ellipse);
    EXPECT_EQ(leftKnob.kind, HudItem::Kind::Rect);
    // Left background: x 40..240, y 40..240 from the bottom: centre (140, 480 - 140) from the top.
    expectNear(left.center, Vector2{140, c.screen.y / c.scale - 140} * c.scale);
    expectNear(left.axisX, Vector2{100, 0} * c.scale);
    expectNear(left.axisY, Vector2{0, -100} * c.scale);  // up on screen is -y in window pixels
    expectNear(leftKnob.center, left.center);
    expectNear(leftKnob.axisX, Vector2{40, 0} * c.scale);
    expectNear(right.center, Vector2{660, c.screen.y / c.scale - 140} * c.scale);
    const auto corners = left.corners();
    expectNear(corners[0], Vector2{40, c.screen.y / c.scale - 40} * c.scale);    // lower-left
    expectNear(corners[2], Vector2{240, c.screen.y / c.scale - 240} * c.scale);  // upper-right
  }
}

TEST_F(HudItemsTest, RotationTurnsTheElementAboutItsPivot) {
  // The background's pivot is its lower-right corner (240, 40): a quarter turn anticlockwise
  // swings the centre from (140, 140) to (140, -60), screen y up.
  GameObject& bg = *w.find("Canvas/LeftStick");
  bg.transform().setLocalEulerAngles({0, 0, 90});
  const auto items = collectHud(w, 480.f);
  expectNear(items[0].center, {140, 480 + 60});
  expectNear(items[0].axisX, {0, -100});  // its right edge now points up the screen
  expectNear(items[0].axisY, {-100, 0});
}

TEST_F(HudItemsTest, HiddenOrInvisibleElementsAreSkipped) {
  w.find("Canvas/LeftStick/Knob")->setActive(false);
  w.find("Canvas/RightStick")->getComponent<Image>()->color.a = 0.f;
  w.find("Canvas/RightStick/Knob")->getComponent<Image>()->sprite = "ring";
  w.runPendingCreation();
  const auto items = collectHud(w, 480.f);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, HudItem::Kind::Ellipse);
  EXPECT_EQ(items[1].kind, HudItem::Kind::Ring);
  expectNear(items[1].center, {660, 340});
}

}  // namespace
}  // namespace qf::app
