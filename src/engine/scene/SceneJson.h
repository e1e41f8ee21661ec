#pragma once
// Reading the JSON text of a scene file: the size bound, keys given twice in one object, and
// numbers too large for any number type (read as the largest finite one of their sign, so the
// field that holds them reports them out of range with its own name).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace qf {

/// The bytes of the scene file `path`; throws SceneError when it cannot be read or is larger
/// than kMaxSceneBytes.
std::string readSceneText(const std::filesystem::path& path);

/// Parses scene text; `file` names it in messages. Throws SceneError for text that is not JSON,
/// is larger than kMaxSceneBytes or gives one key twice in an object.
nlohmann::json parseSceneJson(const std::string& text, const std::string& file);

}  // namespace qf
