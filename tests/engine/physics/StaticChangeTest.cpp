// A static collider is looked at again only when something it is built from changes; every such
// change must reach Bullet at the very next step. A trigger 5 m from a resting ball is brought onto
// it in each way a static collider can change, and the overlap must be reported by the next step.

#include <functional>
#include <memory>

#include "engine/physics/PhysicsTestScene.h"
#include "engine/scene/FieldText.h"

namespace qf::test {
namespace {

/// A trigger cube 5 m along x under a holder at the origin, and a gravity-free ball at the origin.
struct ZoneAndBall {
  ZoneAndBall() {
    w.time().fixedDeltaTime = 0.001f;
    holder = &w.createObject("Holder");
    GameObject& z = w.createObject("Zone", &holder->transform());
    z.transform().setLocalPosition({5.f, 0.f, 0.f});
    zone = &z.addComponent<BoxCollider>();
    zone->isTrigger = true;
    z.addComponent<TriggerLog>().out = &log;
    GameObject& ball = w.createObject("Ball");
    ball.addComponent<Rigidbody>().useGravity = false;
    ball.addComponent<SphereCollider>().radius = 0.1f;
    run(5);
  }
  void run(int steps) { w.runFrame(steps, 0.001f * static_cast<float>(steps)); }

  World w;
  GameObject* holder = nullptr;
  BoxCollider* zone = nullptr;
  std::vector<std::string> log;
};

TEST(StaticChangeTest, EveryKindOfChangeIsPickedUpAtTheNextStep) {
  using Step = std::function<void(ZoneAndBall&)>;
  struct Case {
    const char* what;
    Step before;  ///< while the zone is still off the ball, followed by a few steps
    Step change;  ///< brings the zone onto the ball
  };
  const Case cases[] = {
      {"own position", nullptr, [](auto& s) { s.zone->transform().setPosition({}); }},
      {"own local position", nullptr,
       [](auto& s) {
         s.zone->transform().setLocalPosition({-0.2f, 0.f, 0.f});
       }},
      {"parent moved", nullptr,
       [](auto& s) {
         s.holder->transform().setPosition({-5.f, 0.f, 0.f});
       }},
      {"parent turned",
       [](auto& s) {
         s.holder->transform().setPosition({0.f, 0.f, 5.f});
       },
       [](auto& s) {
         s.holder->transform().setEulerAngles({0.f, 90.f, 0.f});
       }},
      {"re-parented", nullptr,
       [](auto& s) {
         GameObject& other = s.w.createObject("Other");
         other.transform().setPosition({-5.f, 0.f, 0.f});
         s.zone->transform().setParent(&other.transform(), false);
       }},
      {"size", nullptr,
       [](auto& s) {
         s.zone->size = Vector3{11.f, 1.f, 1.f};
       }},
      {"center", nullptr,
       [](auto& s) {
         s.zone->center = Vector3{-5.f, 0.f, 0.f};
       }},
      {"size through the field text", nullptr,
       [](auto& s) { EXPECT_EQ(setFieldFromText(*s.zone, "size", "11,1,1"), ""); }},
      {"enabled",
       [](auto& s) {
         s.zone->enabled = false;
         s.zone->transform().setPosition({});
       },
       [](auto& s) { s.zone->enabled = true; }},
      {"activated",
       [](auto& s) {
         s.zone->gameObject().setActive(false);
         s.zone->transform().setPosition({});
       },
       [](auto& s) { s.zone->gameObject().setActive(true); }},
      {"made a trigger",
       [](auto& s) {
         s.zone->isTrigger = false;
         s.zone->transform().setPosition({});
       },
       [](auto& s) { s.zone->isTrigger = true; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto s = std::make_unique<ZoneAndBall>();
    if (k.before) {
      k.before(*s);
      s->run(5);
    }
    ASSERT_TRUE(s->log.empty());
    k.change(*s);
    s->run(1);
    EXPECT_EQ(s->log, (std::vector<std::string>{"Zone enter Ball/SphereCollider"}));
  }
}

}  // namespace
}  // namespace qf::test
