#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/scene/Errors.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDir.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

struct Linker : Component {
  QF_COMPONENT(Linker)
  float gain = 0.f;
  int mode = 0;
  Ref<Image> picture;
  RefList<GameObject> list;
  void describe(FieldVisitor& v) override {
    v.field("gain", gain);
    static constexpr const char* kModes[] = {"Off", "On"};
    v.enumeration("mode", mode, kModes);
    v.reference("picture", picture);
    v.references("list", list);
  }
};

class SceneFileTest : public testing::Test {
 protected:
  void SetUp() override {
    w.registry().add<Linker>();
    w.registry().add<Image>();
    w.registry().add<RectTransform>();
  }
  fs::path write(const std::string& text) { return dir.write("Test.json", text); }
  std::string errorOf(const std::string& text) {
    try {
      buildSceneFile(w, write(text));
    } catch (const SceneError& e) {
      return e.what();
    }
    return "no error";
  }
  test::TempDir dir;
  World w;
};

TEST_F(SceneFileTest, BuildsObjectsFieldsAndReferences) {
  const fs::path p = write(R"({
    "physics": {"fixedDeltaTime": 0.001},
    "objects": [
      {"name": "Root", "tag": "Player", "position": [1, 2, 3], "euler": [0, 90, 0],
       "components": [{"type": "Linker", "gain": 2.5, "mode": "On", "picture": "Root/Pic",
                       "list": ["Root", "Pic"]}],
       "children": [{"name": "Pic", "active": false, "components": [{"type": "Image", "color": [1, 0, 0]}]}]}
    ],
    "templates": [{"name": "Popup", "components": [{"type": "Image"}]}]
  })");
  registerSceneFiles(w, dir.path());
  w.loadSceneNow("Test");
  GameObject* root = w.find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_NEAR(root->transform().eulerAngles().y, 90.f, 1e-3f);
  auto* l = root->getComponent<Linker>();
  EXPECT_EQ(l->gain, 2.5f);
  EXPECT_EQ(l->mode, 1);
  ASSERT_TRUE(l->picture);
  EXPECT_EQ(l->picture->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(l->list.size(), 2u);
  EXPECT_FALSE(l->picture->gameObject().activeSelf());
  EXPECT_NE(w.findTemplate("Popup"), nullptr);
  EXPECT_EQ(w.time().fixedDeltaTime, 0.001f);
}

TEST_F(SceneFileTest, FaultsAreNamedPrecisely) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "object \"A\", component Nope: unknown component"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "gian": 1}]}]})",
       "object \"A\", component Linker, field \"gian\": unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "gain": "high"}]}]})",
       "object \"A\", component Linker, field \"gain\": expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "mode": "Maybe"}]}]})",
       "object \"A\", component Linker, field \"mode\": \"Maybe\" is not one of Off, On"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "picture": "B"}]}]})",
       "object \"A\", component Linker, field \"picture\": no object named \"B\" in this file"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Linker", "picture": "A"}]}]})",
       "object \"A\", component Linker, field \"picture\": object \"A\" has no Image"},
      {R"({"objects": [{"name": "A"}, {"name": "A"}, {"name": "C", "components": [{"type": "Linker", "list": ["A"]}]}]})",
       "more than one object is named \"A\""},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "object \"A\", field \"colour\": unknown field"},
      {R"({"objects": [{"components": []}]})", "an object without a \"name\""},
      {R"({"physics": {"fixedDeltaTime": 0}})", "must be greater than 0"},
      {R"({"objects": [)", "not valid JSON"},
  };
  for (const auto& c : cases) {
    const std::string err = errorOf(c.text);
    EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
    EXPECT_NE(err.find("Test.json"), std::string::npos) << "got: " << err;
  }
}

TEST_F(SceneFileTest, NotesAreIgnored) {
  EXPECT_EQ(errorOf(R"({"//": "about", "objects": [{"name": "A", "//": 1,
                      "components": [{"type": "Linker", "// gain": "why", "gain": 1}]}]})"),
            "no error");
}

}  // namespace
}  // namespace qf
