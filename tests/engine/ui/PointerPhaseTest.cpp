#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qf {
namespace {

/// Destroys its own object when pressed, then keeps using itself: safe only if the destroy waits.
struct SelfDestroyer : Component {
  QF_COMPONENT(SelfDestroyer)
  bool receivesPointer() const override { return true; }
  void onPointerPressed(const PointerEvent&) override {
    world().destroy(gameObject());
    world().loadScene("Next");
    finished = gameObject().name() == "Button";  // touches the object after asking for both
  }
  static inline bool finished = false;
};

TEST(PointerPhase, HandlersCanDestroyTheirObjectAndLoadScenes) {
  World w;
  w.registerScene("Next", [](World& world) { world.createObject("NextScene"); });
  GameObject& canvas = w.createObject("Canvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>();
  GameObject& button = w.createObject("Button", &canvas.transform());
  button.addComponent<RectTransform>();  // 100 x 100 at the centre of 800 x 480
  button.addComponent<Image>();
  button.addComponent<SelfDestroyer>();
  w.runPendingCreation();
  Ref<GameObject> ref(&button);
  EXPECT_EQ(w.ui().pointerDown(0, {400.f, 240.f}), &button);
  EXPECT_TRUE(SelfDestroyer::finished);  // the handler finished before anything went away
  EXPECT_FALSE(ref);                     // destroyed once the event was over
  EXPECT_EQ(w.activeSceneName(), "");    // the load waits for the frame's end
  w.runFrame(0, 0.02f);
  EXPECT_EQ(w.activeSceneName(), "Next");
}

}  // namespace
}  // namespace qf
