// The house-ad feed's reply and records: any reply maps onto the record or is refused with an
// invalid_argument, and every record splits into fields whose id reads as a 32-bit number or none.

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "FuzzSupport.h"
#include "game/ads/VelmoxAdsData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply = qf::fuzz::text(data, size);
  try {
    const qf::VelmoxAdsData feed = qf::VelmoxAdsData::fromJson(reply);
    if (feed.adsdata) {
      for (const std::string& record : *feed.adsdata) (void)qf::HouseAdRecord::split(record).id();
    }
  } catch (const std::invalid_argument&) {
  }
  // The reply itself as one record: the fields joined again give it back.
  const qf::HouseAdRecord record = qf::HouseAdRecord::split(reply);
  std::string joined;
  for (std::size_t i = 0; i < record.fields.size(); ++i) joined += (i ? "#" : "") + record.fields[i];
  if (joined != reply) std::abort();
  (void)record.id();
  return 0;
}
