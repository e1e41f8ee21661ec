#include "app/hud/HudItems.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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

TEST_F(HudItemsTest, TextsFollowTheirImageAndScaleWithTheCanvas) {
  GameObject& label = w.createObject("Label", &w.find("Canvas")->transform());
  auto& rect = label.addComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 1.f};
  rect.pivot = {0.5f, 1.f};
  rect.sizeDelta = {200.f, 40.f};
  label.addComponent<Image>().color = {0, 0, 0, 0.5f};
  auto& text = label.addComponent<Text>();
  text.text = "Coins: 3";
  text.fontSize = 20.f;
  text.alignment = TextAlignment::Right;
  auto& button = label.addComponent<Button>();
  GameObject& empty = w.createObject("Empty", &w.find("Canvas")->transform());
  empty.addComponent<RectTransform>();
  empty.addComponent<Text>();  // no text: nothing to draw
  w.runPendingCreation();
  w.ui().setScreenSize({1600, 960});

  auto items = collectHud(w, 960.f);
  ASSERT_EQ(items.size(), 6u);  // the sticks' four, then the label's image and its text
  const HudItem& box = items[4];
  const HudItem& line = items[5];
  EXPECT_EQ(box.kind, HudItem::Kind::Rect);
  EXPECT_EQ(line.kind, HudItem::Kind::Text);
  EXPECT_EQ(line.text, "Coins: 3");
  EXPECT_FLOAT_EQ(line.fontPixels, 40.f);
  EXPECT_EQ(line.alignment, TextAlignment::Right);
  expectNear(line.center, {800, 40});  // top centre, 80 px high at twice the scale
  expectNear(line.axisX, {200, 0});
  expectNear(box.center, line.center);

  // Held down, the button's picture darkens; the text keeps its colour.
  ASSERT_EQ(w.ui().pointerDown(3, {800, 900}), &label);
  EXPECT_TRUE(button.pressed());
  items = collectHud(w, 960.f);
  EXPECT_FLOAT_EQ(items[4].color.a, 0.5f);
  EXPECT_LT(items[4].color.r + items[4].color.g + items[4].color.b, 1e-6f);
  label.getComponent<Image>()->color = {1, 1, 1, 1};
  items = collectHud(w, 960.f);
  EXPECT_NEAR(items[4].color.r, 0.7f, 1e-6f);
  EXPECT_EQ(items[5].color, (Color{1, 1, 1, 1}));
}

TEST_F(HudItemsTest, AnImageWithAPictureBecomesAPictureItem) {
  w.ui().setScreenSize({800, 480});
  auto* knob = w.find("Canvas/LeftStick/Knob")->getComponent<Image>();
  knob->picture = Sprite::whole(RgbaImage{2, 2, std::vector<std::uint8_t>(16, 255)});
  const auto items = collectHud(w, 480);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].kind, HudItem::Kind::Picture);
  EXPECT_EQ(items[1].picture, knob->picture);
  EXPECT_EQ(items[0].picture, nullptr);
}

}  // namespace
}  // namespace qf::app
