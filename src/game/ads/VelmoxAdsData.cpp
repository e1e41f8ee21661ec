#include "game/ads/VelmoxAdsData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/text/ParseNumber.h"

namespace qf {

VelmoxAdsData VelmoxAdsData::fromJson(const std::string& text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) throw std::invalid_argument("the reply is not JSON");
  VelmoxAdsData data;
  if (!json.is_object() || !json.contains("adsdata")) return data;
  const auto& list = json["adsdata"];
  if (!list.is_array()) throw std::invalid_argument("\"adsdata\" is not an array");
  std::vector<std::string> records;
  for (const auto& entry : list) {
    if (!entry.is_string()) throw std::invalid_argument("\"adsdata\" holds something other than texts");
    records.push_back(entry.get<std::string>());
  }
  data.adsdata = std::move(records);
  return data;
}

HouseAdRecord HouseAdRecord::split(const std::string& record) {
  HouseAdRecord r;
  std::size_t start = 0;
  for (;;) {
    const std::size_t hash = record.find('#', start);
    r.fields.push_back(record.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
    if (hash == std::string::npos) break;
    start = hash + 1;
  }
  return r;
}

std::optional<int> HouseAdRecord::id() const {
  if (fields.size() < 3) return std::nullopt;
  return parseNumber<int>(fields[2]);
}

}  // namespace qf
