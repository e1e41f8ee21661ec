#include "game/input/MyJoystick.h"

#include <gtest/gtest.h>

#include "support/TestScenes.h"

namespace qf {
namespace {

class MyJoystickTest : public testing::Test {
 protected:
  void SetUp() override {
    w.input().addSource(axes);
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    stick = &test::addStick<MyJoystick>(w, canvas.transform(), "Stick", {1.f, 0.f}, {-40.f, 40.f});
    w.runPendingCreation();
  }
  World w;
  std::shared_ptr<ScriptedInput> axes = std::make_shared<ScriptedInput>();
  MyJoystick* stick = nullptr;
};

TEST_F(MyJoystickTest, CreationFindsTheBackgroundAndTheKnob) {
  EXPECT_EQ(stick->bgImage.get(), stick->component<Image>());
  ASSERT_TRUE(stick->joystickImage);
  EXPECT_EQ(stick->joystickImage->gameObject().name(), "Knob");
}

TEST_F(MyJoystickTest, UntouchedOrReleasedItReadsTheAxes) {
  axes->setAxis("Horizontal", 0.25f);
  axes->setAxis("Vertical", -1.f);
  EXPECT_EQ(stick->Horizontal(), 0.25f);
  EXPECT_EQ(stick->Vertical(), -1.f);

  test::hold(w, 1, *stick, 1.f, 1.f);  // the top-right corner
  EXPECT_NEAR(stick->inputVector.x, 0.70710678f, 1e-5f);
  EXPECT_EQ(stick->inputVector.y, 0.f);
  EXPECT_NEAR(stick->inputVector.z, 0.70710678f, 1e-5f);
  EXPECT_NEAR(stick->Horizontal(), 0.70710678f, 1e-5f);
  EXPECT_NEAR(stick->Vertical(), 0.70710678f, 1e-5f);
  const auto& knob = *stick->joystickImage->component<RectTransform>();
  EXPECT_NEAR(knob.anchoredPosition.x, 0.70710678f * 100.f, 1e-3f);
  EXPECT_NEAR(knob.anchoredPosition.y, 0.70710678f * 100.f, 1e-3f);

  w.ui().pointerUp(1, test::stickPoint(*stick, 1.f, 1.f));
  EXPECT_EQ(stick->inputVector, Vector3{});
  EXPECT_EQ(knob.anchoredPosition, (Vector2{0.f, 0.f}));
  EXPECT_EQ(stick->Horizontal(), 0.25f);
  EXPECT_EQ(stick->Vertical(), -1.f);
}

TEST_F(MyJoystickTest, ADeflectionOnOneAxisLeavesTheOtherToItsInputAxis) {
  axes->setAxis("Vertical", 0.5f);
  test::hold(w, 1, *stick, -1.f, 0.f);
  EXPECT_NEAR(stick->Horizontal(), -1.f, 1e-5f);
  EXPECT_EQ(stick->Vertical(), 0.5f) << "z is exactly 0, so the axis answers";
}

}  // namespace
}  // namespace qf
