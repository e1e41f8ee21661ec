#pragma once
// The house-ad list as the feed server sends it: {"adsdata": ["link#picture#id", ...]}.

#include <optional>
#include <string>
#include <vector>

namespace qf {

struct VelmoxAdsData {
  /// One record per house ad, in the server's order; absent until a reply has been parsed.
  std::optional<std::vector<std::string>> adsdata;

  /// Maps a reply onto the record. Throws std::invalid_argument naming what is wrong when the
  /// text is not JSON or "adsdata" is there but not an array of texts; other members are ignored.
  static VelmoxAdsData fromJson(const std::string& text);
};

/// One house-ad record split at every "#": link, picture address, ad id (fields beyond the
/// third are ignored, a field may be empty).
struct HouseAdRecord {
  std::vector<std::string> fields;

  static HouseAdRecord split(const std::string& record);
  bool hasPicture() const { return fields.size() >= 2; }
  /// The ad id when the record has all three fields and the id is a 32-bit decimal integer.
  std::optional<int> id() const;
};

}  // namespace qf
