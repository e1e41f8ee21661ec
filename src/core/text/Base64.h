#pragma once
// Base64 (RFC 4648, with padding): binary data kept in a text entry of the preference store.

#include <optional>
#include <string>
#include <string_view>

namespace qf {

std::string encodeBase64(std::string_view bytes);
/// The bytes, or nothing when `text` is not well-formed base64.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace qf
