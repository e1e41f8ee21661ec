#include "tools/prefs/PrefsText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <variant>

namespace qf::prefstool {
namespace {

// from_chars takes no leading '+', but "+5" is an ordinary way to write 5.
std::string_view withoutPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> parseWhole(std::string_view text) {
  text = withoutPlus(text);
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string formatValue(const PrefEntry& entry) {
  if (const auto* i = std::get_if<std::int32_t>(&entry.value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&entry.value)) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, *f);  // shortest round-trip form
    return std::string(text, result.ptr);
  }
  return escape(std::get<std::string>(entry.value));
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
  return parseWhole<std::int32_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
  std::optional<float> value = parseWhole<float>(text);
  // from_chars also reads "nan", "inf" and "infinity", which are no setting anyone means.
  if (value && !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace qf::prefstool
