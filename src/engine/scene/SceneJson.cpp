#include "engine/scene/SceneJson.h"

#include <cerrno>
#include <cfloat>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "engine/scene/Errors.h"
#include "engine/scene/SceneLimits.h"

namespace qf {
namespace {

using nlohmann::json;

std::string sizeLimitText() {
  return "larger than the limit of " + std::to_string(kMaxSceneBytes >> 20) + " MiB for a scene file";
}

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// Rewrites every number token outside strings that overflows a double as -DBL_MAX or DBL_MAX.
std::string clampOverflowingNumbers(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (inString) {
      out += c;
      if (c == '\\' && i + 1 < text.size()) out += text[++i];
      if (c == '"') inString = false;
      ++i;
      continue;
    }
    if (c == '"') inString = true;
    if (c != '-' && !(c >= '0' && c <= '9')) {
      out += c;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isNumberChar(text[end])) ++end;
    const std::string token = text.substr(i, end - i);
    errno = 0;
    const double v = std::strtod(token.c_str(), nullptr);
    if (errno == ERANGE && (v > 1.0 || v < -1.0)) {
      out += v < 0 ? "-1.7976931348623157e308" : "1.7976931348623157e308";
    } else {
      out += token;
    }
    i = end;
  }
  return out;
}

/// Refuses a key given twice in one object (the JSON library would keep the last silently).
class DuplicateKeyCheck {
 public:
  explicit DuplicateKeyCheck(const std::string& file) : file_(file) {}

  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) {
      open_.push_back({{}, {}});
    } else if (event == json::parse_event_t::object_end && !open_.empty()) {
      open_.pop_back();
    } else if (event == json::parse_event_t::key && !open_.empty()) {
      Level& level = open_.back();
      level.key = parsed.get<std::string>();
      if (!level.keys.insert(level.key).second) {
        std::string in;
        for (std::size_t i = 0; i + 1 < open_.size(); ++i) in += (in.empty() ? "" : " > ") + open_[i].key;
        throw SceneError(file_ + ": " + (in.empty() ? "" : "in " + in + ": ") + "the key \"" + level.key +
                         "\" is given twice");
      }
    }
    return true;
  }

 private:
  struct Level {
    std::set<std::string> keys;  ///< keys of this object so far
    std::string key;             ///< the one being read
  };
  const std::string& file_;
  std::vector<Level> open_;
};

json parseChecked(const std::string& text, const std::string& file) {
  DuplicateKeyCheck check(file);
  return json::parse(text, std::ref(check));
}

}  // namespace

std::string readSceneText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(path.string() + ": cannot read the scene file");
  std::string text(kMaxSceneBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) throw SceneError(path.string() + ": cannot read the scene file");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxSceneBytes) throw SceneError(path.string() + ": " + sizeLimitText());
  return text;
}

json parseSceneJson(const std::string& text, const std::string& file) {
  if (text.size() > kMaxSceneBytes) throw SceneError(file + ": " + sizeLimitText());
  try {
    try {
      return parseChecked(text, file);
    } catch (const json::out_of_range& e) {
      if (e.id != 406) throw;  // 406: a number overflows; let the field that holds it say so
      return parseChecked(clampOverflowingNumbers(text), file);
    }
  } catch (const json::exception& e) {
    throw SceneError(file + ": not valid JSON: " + e.what());
  }
}

}  // namespace qf
