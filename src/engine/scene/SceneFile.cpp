#include "engine/scene/SceneFile.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Errors.h"
#include "engine/scene/Event.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/SceneJson.h"
#include "engine/scene/SceneLimits.h"
#include "engine/scene/World.h"

namespace qf {
namespace {

using nlohmann::json;

struct Builder {
  World& world;
  std::string file;
  const ObjectHook& afterObject;
  std::vector<PendingReference> pending;
  std::multimap<std::string, GameObject*> byName;
  std::vector<GameObject*> built;

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw SceneError(file + ": " + where + ": " + what);
  }

  void object(const json& o, Transform* parent, bool isTemplate, const std::string& parentWhere, int depth) {
    if (!o.is_object()) fail(parentWhere, "expected an object");
    if (depth > kMaxSceneDepth) {
      fail(parentWhere, "children nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    }
    if (built.size() >= kMaxSceneObjects) {
      fail(parentWhere, "more than " + std::to_string(kMaxSceneObjects) + " objects in one scene file");
    }
    auto nameIt = o.find("name");
    if (nameIt == o.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
      fail(parentWhere, "an object without a \"name\"");
    }
    const std::string name = nameIt->get<std::string>();
    const std::string where = "object \"" + name + "\"";
    static const std::set<std::string> known{"name",  "tag",        "active",  "position",
                                             "euler", "components", "children"};
    for (const auto& [key, v] : o.items()) {
      if (!known.count(key) && key.rfind("//", 0) != 0)
        fail(where + ", field \"" + key + "\"", "unknown field");
    }
    GameObject& obj = isTemplate ? world.createTemplate(name, parent) : world.createObject(name, parent);
    built.push_back(&obj);
    byName.emplace(name, &obj);
    if (auto t = o.find("tag"); t != o.end()) {
      if (!t->is_string()) fail(where + ", field \"tag\"", "expected a text");
      obj.setTag(t->get<std::string>());
    }
    if (auto a = o.find("active"); a != o.end()) {
      if (!a->is_boolean()) fail(where + ", field \"active\"", "expected true or false");
      obj.setActive(a->get<bool>());
    }
    Vector3 position, euler;
    std::vector<PendingReference> none;
    JsonFieldReader pose(o, file + ": " + where, none);
    pose.field("position", position);
    pose.field("euler", euler);
    obj.transform().setLocalPosition(position);
    obj.transform().setLocalEulerAngles(euler);
    if (auto cs = o.find("components"); cs != o.end()) {
      if (!cs->is_array()) fail(where + ", field \"components\"", "expected an array");
      for (const auto& c : *cs) component(obj, c, where);
    }
    if (afterObject) afterObject(obj);
    if (auto ch = o.find("children"); ch != o.end()) {
      if (!ch->is_array()) fail(where + ", field \"children\"", "expected an array");
      for (const auto& child : *ch) object(child, &obj.transform(), isTemplate, where, depth + 1);
    }
  }

  void component(GameObject& obj, const json& c, const std::string& objWhere) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      fail(objWhere, "a component without a \"type\"");
    }
    const std::string type = c["type"].get<std::string>();
    auto comp = world.registry().make(type);
    if (!comp) fail(objWhere + ", component " + type, "unknown component");
    JsonFieldReader reader(c, file + ": " + objWhere + ", component " + type, pending);
    comp->describe(reader);
    reader.rejectUnknown({"type", "enabled"});
    if (auto e = c.find("enabled"); e != c.end()) {
      if (!e->is_boolean())
        fail(objWhere + ", component " + type + ", field \"enabled\"", "expected true or false");
      comp->enabled = e->get<bool>();
    }
    obj.adopt(std::move(comp));
  }

  GameObject* lookup(const std::string& nameOrPath, const std::string& where) const {
    if (nameOrPath.find('/') == std::string::npos) {
      const auto n = byName.count(nameOrPath);
      if (n == 0) throw SceneError(where + ": no object named \"" + nameOrPath + "\" in this file");
      if (n > 1)
        throw SceneError(where + ": more than one object is named \"" + nameOrPath + "\"; use its path");
      return byName.find(nameOrPath)->second;
    }
    for (GameObject* o : built) {
      std::string path = o->name();
      for (const Transform* t = o->transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
      if (path == nameOrPath) return o;
    }
    throw SceneError(where + ": no object at the path \"" + nameOrPath + "\" in this file");
  }

  /// Points a binding at its target (and object argument) and checks it against the target's
  /// component and operation.
  void resolveBinding(const PendingReference& p) const {
    EventBinding& b = p.event->bindings[p.binding];
    b.target.bind(lookup(p.names[0], p.where));
    if (p.names.size() > 1) std::get<Ref<GameObject>>(b.argument).bind(lookup(p.names[1], p.where));
    const std::string problem = checkBinding(*p.event, b);
    if (!problem.empty()) throw SceneError(p.where + ": " + problem);
  }

  void resolve() {
    for (auto& p : pending) {
      if (p.event) {
        resolveBinding(p);
        continue;
      }
      if (p.list) p.list->clear();
      for (const auto& n : p.names) {
        GameObject* target = lookup(n, p.where);
        const bool ok = p.ref ? p.ref->bind(target) : p.list->append(target);
        const char* type = p.ref ? p.ref->targetType() : p.list->targetType();
        if (!ok) throw SceneError(p.where + ": object \"" + n + "\" has no " + type);
      }
    }
  }
};

}  // namespace

void buildSceneFile(World& world, const std::filesystem::path& path, const ObjectHook& afterObject) {
  buildSceneText(world, readSceneText(path), path.string(), afterObject);
}

void buildSceneText(World& world, const std::string& text, const std::string& file,
                    const ObjectHook& afterObject) {
  const json doc = parseSceneJson(text, file);
  Builder b{world, file, afterObject, {}, {}, {}};
  if (!doc.is_object()) b.fail("top level", "expected an object");
  for (const auto& [key, v] : doc.items()) {
    if (key != "physics" && key != "objects" && key != "templates" && key.rfind("//", 0) != 0) {
      b.fail("top level, field \"" + key + "\"", "unknown field");
    }
  }
  float fixedDeltaTime = world.time().fixedDeltaTime;
  Vector3 gravity = world.physics().gravity();
  if (auto p = doc.find("physics"); p != doc.end()) {
    std::vector<PendingReference> none;
    struct Settings final : Describable {
      float* dt;
      Vector3* g;
      void describe(FieldVisitor& v) override {
        v.field("fixedDeltaTime", *dt);
        v.field("gravity", *g);
      }
    } settings;
    settings.dt = &fixedDeltaTime;
    settings.g = &gravity;
    if (!p->is_object()) b.fail("physics", "expected an object");
    JsonFieldReader reader(*p, b.file + ": physics", none);
    settings.describe(reader);
    reader.rejectUnknown({});
    if (!(fixedDeltaTime > 0.f)) b.fail("physics, field \"fixedDeltaTime\"", "must be greater than 0");
  }
  for (const char* section : {"objects", "templates"}) {
    auto it = doc.find(section);
    if (it == doc.end()) continue;
    if (!it->is_array()) b.fail(section, "expected an array");
    for (const auto& o : *it) b.object(o, nullptr, std::string(section) == "templates", section, 1);
  }
  b.resolve();
  world.time().fixedDeltaTime = fixedDeltaTime;
  world.physics().setGravity(gravity);
}

int registerSceneFiles(World& world, const std::filesystem::path& dir, const ObjectHook& afterObject) {
  int n = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() != ".json") continue;
    const auto path = entry.path();
    world.registerScene(path.stem().string(),
                        [path, afterObject](World& w) { buildSceneFile(w, path, afterObject); });
    ++n;
  }
  return n;
}

}  // namespace qf
