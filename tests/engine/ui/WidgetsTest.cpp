// Sliders, toggles and buttons: their values from code and from pointer presses routed by the
// interface system.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {

/// An 800 x 480 canvas (one pixel per unit) and elements placed by their lower-left corner.
class WidgetsTest : public testing::Test {
 protected:
  WidgetsTest() {
    canvas = &w.createObject("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>();
  }
  /// An element with an image spanning (x, y) .. (x + width, y + height) in screen pixels.
  GameObject& element(const char* name, Vector2 lowerLeft, Vector2 size) {
    GameObject& o = w.createObject(name, &canvas->transform());
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0.f, 0.f};
    r.pivot = {0.f, 0.f};
    r.anchoredPosition = lowerLeft;
    r.sizeDelta = size;
    o.addComponent<Image>();
    return o;
  }
  template <class Widget>
  Widget& add(const char* name, Vector2 lowerLeft, Vector2 size) {
    return element(name, lowerLeft, size).addComponent<Widget>();
  }
  void click(Vector2 down, Vector2 up) {
    w.ui().pointerDown(0, down);
    w.ui().pointerUp(0, up);
  }

  World w;
  GameObject* canvas = nullptr;
};

TEST_F(WidgetsTest, SliderKeepsItsValueInTheRangeAndReportsEveryChange) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    bool wholeNumbers;
    float start, set, expected;
    bool raised;
  };
  const Case cases[] = {
      {"inside the range", false, 0.f, 4.25f, 4.25f, true},
      {"above the range clamps", false, 0.f, 12.f, 10.f, true},
      {"below the range at the minimum already", false, 0.f, -3.f, 0.f, false},
      {"the same value", false, 7.f, 7.f, 7.f, false},
      {"whole numbers round down", true, 0.f, 2.4f, 2.f, true},
      {"whole numbers round half up", true, 0.f, 2.5f, 3.f, true},
      {"a rounding that lands on the old value", true, 3.f, 3.2f, 3.f, false},
      {"not a number is ignored", false, 5.f, kNaN, 5.f, false},
      {"infinity clamps", false, 5.f, std::numeric_limits<float>::infinity(), 10.f, true},
  };
  for (const auto& c : cases) {
    Slider& s = add<Slider>("S", {0, 0}, {100, 10});
    s.maxValue = 10.f;
    s.wholeNumbers = c.wholeNumbers;
    s.setValueWithoutNotify(c.start);
    std::vector<float> seen;
    s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s.setValue(c.set);
    EXPECT_EQ(s.value(), c.expected) << c.what;
    ASSERT_EQ(seen.size(), c.raised ? 1u : 0u) << c.what;
    if (c.raised) {
      EXPECT_EQ(seen[0], c.expected) << c.what;
    }
  }
}

TEST_F(WidgetsTest, SliderValueFollowsARangeChangedAfterwards) {
  Slider& s = add<Slider>("S", {0, 0}, {100, 10});
  s.maxValue = 10.f;
  s.setValue(8.f);
  s.maxValue = 5.f;
  EXPECT_EQ(s.value(), 5.f);
  EXPECT_EQ(s.normalizedValue(), 1.f);
  s.minValue = s.maxValue = 5.f;
  EXPECT_EQ(s.normalizedValue(), 0.f);  // an empty range has no position
}

TEST_F(WidgetsTest, SliderHandleFollowsThePointerAlongItsWidth) {
  // 200 px wide from x = 100; the range 10 .. 50.
  Slider& s = add<Slider>("S", {100, 100}, {200, 20});
  s.minValue = 10.f;
  s.maxValue = 50.f;
  w.runPendingCreation();
  std::vector<float> seen;
  s.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  ASSERT_EQ(w.ui().pointerDown(0, {150, 110}), &s.gameObject());
  EXPECT_FLOAT_EQ(s.value(), 20.f);
  EXPECT_TRUE(s.dragging());
  w.ui().pointerMove(0, {250, 300});  // off the rectangle vertically: only x counts
  EXPECT_FLOAT_EQ(s.value(), 40.f);
  w.ui().pointerMove(0, {900, 110});  // past the right end
  EXPECT_FLOAT_EQ(s.value(), 50.f);
  w.ui().pointerMove(0, {-50, 110});
  EXPECT_FLOAT_EQ(s.value(), 10.f);
  w.ui().pointerUp(0, {-50, 110});
  EXPECT_FALSE(s.dragging());
  w.ui().pointerMove(0, {200, 110});  // not pressed any more
  EXPECT_FLOAT_EQ(s.value(), 10.f);
  EXPECT_EQ(seen, (std::vector<float>{20.f, 40.f, 50.f, 10.f}));
}

TEST_F(WidgetsTest, NonInteractableWidgetsTakeThePressButChangeNothing) {
  Slider& s = add<Slider>("S", {0, 0}, {100, 20});
  Toggle& t = add<Toggle>("T", {0, 100}, {20, 20});
  Button& b = add<Button>("B", {0, 200}, {100, 20});
  s.interactable = t.interactable = b.interactable = false;
  w.runPendingCreation();
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  EXPECT_EQ(w.ui().pointerDown(0, {50, 10}), &s.gameObject());
  w.ui().pointerUp(0, {50, 10});
  click({10, 110}, {10, 110});
  click({10, 210}, {10, 210});
  EXPECT_EQ(s.value(), 0.f);
  EXPECT_FALSE(t.isOn());
  EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetsTest, ToggleFlipsOnAClickAndReportsChangesFromCodeToo) {
  Toggle& t = add<Toggle>("T", {100, 100}, {40, 40});
  w.runPendingCreation();
  std::vector<bool> seen;
  t.onValueChanged.addListener([&](bool on) { seen.push_back(on); });
  click({120, 120}, {130, 130});
  EXPECT_TRUE(t.isOn());
  click({120, 120}, {300, 300});  // released elsewhere: no click
  EXPECT_TRUE(t.isOn());
  t.setIsOn(true);  // no change, no event
  t.setIsOn(false);
  t.setIsOnWithoutNotify(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, ButtonClicksOnReleaseOverItself) {
  Button& b = add<Button>("B", {100, 100}, {100, 40});
  element("Elsewhere", {400, 100}, {100, 40});
  w.runPendingCreation();
  int clicks = 0;
  b.onClick.addListener([&] { ++clicks; });
  w.ui().pointerDown(0, {150, 120});
  EXPECT_TRUE(b.pressed());
  EXPECT_EQ(clicks, 0);  // not on the press
  w.ui().pointerUp(0, {160, 110});
  EXPECT_EQ(clicks, 1);
  click({150, 120}, {450, 120});  // dragged off before the release
  EXPECT_EQ(clicks, 1);
  click({450, 120}, {150, 120});  // pressed elsewhere, released over the button
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.pressed());
}

}  // namespace
}  // namespace qf
