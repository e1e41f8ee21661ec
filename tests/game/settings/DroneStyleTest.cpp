// The drone's paint: the three fixed colours, painting the four parts' own materials, and the
// random pick.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "core/math/Random.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "game/settings/DroneStyle.h"

namespace qf {
namespace {

struct ColorLess {
  bool operator()(const Color& a, const Color& b) const {
    return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
  }
};
using ColorSet = std::set<Color, ColorLess>;

class DroneStyleTest : public testing::Test {
 protected:
  DroneStyleTest() {
    GameObject& drone = w.createObject("Drone");
    style = &drone.addComponent<DroneStyle>();
    auto part = [&](const char* name) {
      GameObject& o = w.createObject(name, &drone.transform());
      o.addComponent<ShapeRenderer>().material.setColor("_Color", kScene);
      return &o;
    };
    style->nose = part("Nose");
    style->top = part("Top");
    style->propFL = part("PropFL");
    style->propFR = part("PropFR");
    other = &w.createObject("Other").addComponent<ShapeRenderer>();
    other->material.setColor("_Color", kScene);
  }
  static Color colorOf(const Ref<GameObject>& part) {
    return part->component<ShapeRenderer>()->material.getColor("_Color");
  }
  static constexpr Color kScene{0.1f, 0.2f, 0.3f, 1.f};
  World w;
  DroneStyle* style = nullptr;
  ShapeRenderer* other = nullptr;
};

TEST_F(DroneStyleTest, FixedColoursAreTheFloatsNearestToBytesOver255) {
  struct Case {
    Color color;
    int r, g, b;
    float rf, gf, bf;
  };
  const Case cases[] = {
      {DroneStyle::bebopBlue, 5, 116, 186, 0.019607844f, 0.45490196f, 0.72941178f},
      {DroneStyle::bebopRed, 240, 40, 30, 0.94117647f, 0.15686275f, 0.11764706f},
      {DroneStyle::bebopYellow, 215, 170, 60, 0.84313726f, 0.66666669f, 0.23529412f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.color.r, static_cast<float>(c.r) / 255.f);
    EXPECT_EQ(c.color.g, static_cast<float>(c.g) / 255.f);
    EXPECT_EQ(c.color.b, static_cast<float>(c.b) / 255.f);
    EXPECT_EQ(c.color.r, c.rf);
    EXPECT_EQ(c.color.g, c.gf);
    EXPECT_EQ(c.color.b, c.bf);
    EXPECT_EQ(c.color.a, 1.f);
  }
}

TEST_F(DroneStyleTest, ANewStyleIsBlueWhileThePartsKeepTheirSceneColours) {
  EXPECT_EQ(style->GetColor(), DroneStyle::bebopBlue);
  EXPECT_EQ(colorOf(style->nose), kScene);
  EXPECT_EQ(colorOf(style->propFR), kScene);
}

TEST_F(DroneStyleTest, SetColorPaintsTheFourPartsAndNothingElse) {
  const Color halfRed{DroneStyle::bebopRed.r, DroneStyle::bebopRed.g, DroneStyle::bebopRed.b, 0.5f};
  style->SetColor(halfRed);
  EXPECT_EQ(style->GetColor(), halfRed);
  for (const auto* part : {&style->nose, &style->top, &style->propFL, &style->propFR})
    EXPECT_EQ(colorOf(*part), halfRed) << (*part)->name();
  EXPECT_EQ(other->material.color(), kScene);
}

TEST_F(DroneStyleTest, AMissingPartFailsAfterPaintingThePartsBeforeIt) {
  style->propFL = nullptr;
  EXPECT_THROW(style->SetColor(DroneStyle::bebopYellow), MissingReferenceError);
  EXPECT_EQ(style->GetColor(), DroneStyle::bebopYellow);
  EXPECT_EQ(colorOf(style->top), DroneStyle::bebopYellow);
  EXPECT_EQ(colorOf(style->propFR), kScene);
}

TEST_F(DroneStyleTest, PickRandomColorReturnsEachFixedColourAndNothingElse) {
  random::seed(7);
  ColorSet seen;
  for (int i = 0; i < 300; ++i) seen.insert(DroneStyle::PickRandomColor());
  EXPECT_EQ(seen, (ColorSet{DroneStyle::bebopBlue, DroneStyle::bebopRed, DroneStyle::bebopYellow}));
  style->paintRandomColor();
  EXPECT_TRUE(seen.count(style->GetColor()));
  EXPECT_EQ(colorOf(style->nose), style->GetColor());
}

}  // namespace
}  // namespace qf
