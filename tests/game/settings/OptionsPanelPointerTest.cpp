// The options panel driven the way a pilot drives it: pointer presses and drags on the real
// widgets, routed by the interface system, with the widgets' events bound to the setters.

#include <gtest/gtest.h>

#include "game/settings/OptionsPanelScene.h"

namespace qf {
namespace {

using test::OptionsPanelTest;

TEST_F(OptionsPanelTest, PointerOnASliderAndAToggleReachesStoreLabelAndController) {
  open();
  w.runFrame(0, 0.016f);  // the opened panel's widgets take pointers from the next phase on
  // tiltAngle is slider 5: x 100..300, y 200..220, range 0..60.
  ASSERT_EQ(w.ui().pointerDown(0, {150.f, 210.f}), &slider("tiltAngle").gameObject());
  EXPECT_FLOAT_EQ(store->getFloat("tiltAngle", -1.f), 15.f);
  EXPECT_EQ(label("tiltAngle"), "Tilt angle: 15°");
  w.ui().pointerMove(0, {253.f, 260.f});  // 76.5 % of the width
  w.ui().pointerUp(0, {253.f, 260.f});
  EXPECT_FLOAT_EQ(store->getFloat("tiltAngle", -1.f), 45.9f);
  EXPECT_EQ(label("tiltAngle"), "Tilt angle: 46°");
  EXPECT_FLOAT_EQ(drone.controller->tiltAngle, 45.9f);

  // invertAxisA is toggle 4: x 400..430, y 180..210.
  w.ui().pointerDown(1, {415.f, 195.f});
  w.ui().pointerUp(1, {416.f, 196.f});
  EXPECT_TRUE(toggle("invertAxisA").isOn());
  EXPECT_EQ(store->getInt("invertAxisA", -1), 1);
  EXPECT_TRUE(drone.controller->invertAxisA);
  // A press that slides off the toggle before the release changes nothing.
  w.ui().pointerDown(1, {415.f, 195.f});
  w.ui().pointerUp(1, {600.f, 195.f});
  EXPECT_TRUE(drone.controller->invertAxisA);
}

TEST_F(OptionsPanelTest, AClosedPanelTakesNoPointers) {
  options->SetDrone(*drone.object);
  w.runFrame(0, 0.016f);
  // The throttle stick lies under that slider: with the panel closed the press goes there.
  EXPECT_EQ(w.ui().pointerDown(0, {150.f, 210.f}), w.find("Canvas/LeftStick"));
  w.ui().pointerUp(0, {150.f, 210.f});
  EXPECT_TRUE(store->writes.empty());
  EXPECT_EQ(slider("tiltAngle").value(), 30.f);
}

}  // namespace
}  // namespace qf
