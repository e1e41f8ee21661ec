#include "engine/scene/FieldCopy.h"

#include <variant>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

namespace qf {
namespace {

using Value = std::variant<float, int, bool, std::string, Vector2, Vector3, Vector4, Quaternion, Color,
                           GameObject*, std::vector<GameObject*>, std::vector<EventBinding>>;

/// Records every field value in visiting order.
class Recorder final : public FieldVisitor {
 public:
  std::vector<Value> values;
  void field(const char*, float& v) override { values.emplace_back(v); }
  void field(const char*, int& v) override { values.emplace_back(v); }
  void field(const char*, bool& v) override { values.emplace_back(v); }
  void field(const char*, std::string& v) override { values.emplace_back(v); }
  void field(const char*, Vector2& v) override { values.emplace_back(v); }
  void field(const char*, Vector3& v) override { values.emplace_back(v); }
  void field(const char*, Vector4& v) override { values.emplace_back(v); }
  void field(const char*, Quaternion& v) override { values.emplace_back(v); }
  void field(const char*, Color& v) override { values.emplace_back(v); }
  void enumeration(const char*, int& v, std::span<const char* const>) override { values.emplace_back(v); }
  void reference(const char*, RefBase& r) override { values.emplace_back(r.object()); }
  void references(const char*, RefListBase& r) override { values.emplace_back(r.objects()); }
  void nested(const char*, Describable& d) override { d.describe(*this); }
  void event(const char*, EventField& e) override { values.emplace_back(e.bindings); }
};

/// Plays recorded values back onto a component of the same type.
class Player final : public FieldVisitor {
 public:
  Player(const std::vector<Value>& v, const std::map<const GameObject*, GameObject*>& remap)
      : values_(v), remap_(remap) {}
  void field(const char*, float& v) override { take(v); }
  void field(const char*, int& v) override { take(v); }
  void field(const char*, bool& v) override { take(v); }
  void field(const char*, std::string& v) override { take(v); }
  void field(const char*, Vector2& v) override { take(v); }
  void field(const char*, Vector3& v) override { take(v); }
  void field(const char*, Vector4& v) override { take(v); }
  void field(const char*, Quaternion& v) override { take(v); }
  void field(const char*, Color& v) override { take(v); }
  void enumeration(const char*, int& v, std::span<const char* const>) override { take(v); }
  void reference(const char*, RefBase& r) override {
    GameObject* o = nullptr;
    take(o);
    r.bind(map(o));
  }
  void references(const char*, RefListBase& r) override {
    std::vector<GameObject*> list;
    take(list);
    r.clear();
    for (GameObject* o : list) r.append(map(o));
  }
  void nested(const char*, Describable& d) override { d.describe(*this); }
  void event(const char*, EventField& e) override {
    std::vector<EventBinding> bindings;
    take(bindings);
    // Bindings into the copied tree call the copies; the rest keep their targets.
    for (auto& b : bindings) {
      b.target.bind(map(b.target.object()));
      if (auto* object = std::get_if<Ref<GameObject>>(&b.argument)) object->bind(map(object->object()));
    }
    e.bindings = std::move(bindings);
  }

 private:
  template <class T>
  void take(T& out) {
    if (next_ < values_.size()) {
      if (const T* v = std::get_if<T>(&values_[next_])) out = *v;
    }
    ++next_;
  }
  GameObject* map(GameObject* o) const {
    auto it = remap_.find(o);
    return it == remap_.end() ? o : it->second;
  }
  const std::vector<Value>& values_;
  const std::map<const GameObject*, GameObject*>& remap_;
  std::size_t next_ = 0;
};

}  // namespace

void copyFields(Component& from, Component& to, const std::map<const GameObject*, GameObject*>& remap) {
  Recorder rec;
  from.describe(rec);
  Player play(rec.values, remap);
  to.describe(play);
}

}  // namespace qf
