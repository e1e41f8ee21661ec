#include "engine/scene/FieldText.h"

#include <sstream>
#include <vector>

#include "core/text/ParseNumber.h"
#include "engine/scene/Component.h"

namespace qf {
namespace {

bool parseFloat(const std::string& s, float& out) {
  const auto v = parseNumber<float>(s);
  if (v) out = *v;
  return v.has_value();
}

bool parseFloats(const std::string& s, std::size_t count, std::vector<float>& out) {
  std::stringstream ss(s);
  std::string part;
  out.clear();
  while (std::getline(ss, part, ',')) {
    float f = 0.f;
    if (!parseFloat(part, f)) return false;
    out.push_back(f);
  }
  return out.size() == count;
}

class TextSetter final : public FieldVisitor {
 public:
  TextSetter(const std::string& field, const std::string& text) : field_(field), text_(text) {}
  std::string error;
  bool found = false;

  void field(const char* name, float& v) override {
    if (match(name) && !parseFloat(text_, v)) error = "expected a number";
  }
  void field(const char* name, int& v) override {
    if (!match(name)) return;
    if (const auto n = parseNumber<int>(text_)) {
      v = *n;
    } else {
      error = "expected a whole number";
    }
  }
  void field(const char* name, bool& v) override {
    if (!match(name)) return;
    if (text_ == "true" || text_ == "1") {
      v = true;
    } else if (text_ == "false" || text_ == "0") {
      v = false;
    } else {
      error = "expected true or false";
    }
  }
  void field(const char* name, std::string& v) override {
    if (match(name)) v = text_;
  }
  void field(const char* name, Vector2& v) override {
    vector(name, 2, [&](auto& f) { v = {f[0], f[1]}; });
  }
  void field(const char* name, Vector3& v) override {
    vector(name, 3, [&](auto& f) { v = {f[0], f[1], f[2]}; });
  }
  void field(const char* name, Vector4& v) override {
    vector(name, 4, [&](auto& f) { v = {f[0], f[1], f[2], f[3]}; });
  }
  void field(const char* name, Quaternion& v) override {
    vector(name, 3, [&](auto& f) { v = Quaternion::euler(f[0], f[1], f[2]); });
  }
  void field(const char* name, Color& v) override {
    vector(name, 4, [&](auto& f) { v = {f[0], f[1], f[2], f[3]}; });
  }
  void enumeration(const char* name, int& v, std::span<const char* const> names) override {
    if (!match(name)) return;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (text_ == names[i]) {
        v = static_cast<int>(i);
        return;
      }
    }
    std::string list;
    for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    error = "expected one of " + list;
  }
  void reference(const char* name, RefBase&) override {
    if (match(name)) error = "references cannot be set from the command line";
  }
  void references(const char* name, RefListBase&) override {
    if (match(name)) error = "references cannot be set from the command line";
  }
  void event(const char* name, EventField&) override {
    if (match(name)) error = "events cannot be set from the command line";
  }
  void nested(const char* name, Describable& record) override {
    const std::string prefix = std::string(name) + ".";
    if (field_.rfind(prefix, 0) != 0) return;
    TextSetter inner(field_.substr(prefix.size()), text_);
    record.describe(inner);
    if (inner.found) found = true;
    if (!inner.error.empty()) error = inner.error;
  }

 private:
  bool match(const char* name) {
    if (field_ != name) return false;
    found = true;
    return true;
  }
  template <class Assign>
  void vector(const char* name, std::size_t n, Assign assign) {
    if (!match(name)) return;
    std::vector<float> f;
    if (!parseFloats(text_, n, f)) {
      error = "expected " + std::to_string(n) + " numbers separated by commas";
      return;
    }
    assign(f);
  }
  const std::string& field_;
  const std::string& text_;
};

}  // namespace

std::optional<Vector3> parseVector3(const std::string& text) {
  std::vector<float> f;
  if (!parseFloats(text, 3, f)) return std::nullopt;
  return Vector3{f[0], f[1], f[2]};
}

std::string setFieldFromText(Component& c, const std::string& field, const std::string& text) {
  TextSetter setter(field, text);
  c.describe(setter);
  if (!setter.found) return std::string(c.typeName()) + " has no field \"" + field + "\"";
  if (!setter.error.empty()) return std::string(c.typeName()) + "." + field + ": " + setter.error;
  return {};
}

}  // namespace qf
