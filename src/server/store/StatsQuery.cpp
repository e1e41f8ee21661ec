// ServerStore: the counters of every ad and fill (also those never clicked or shown, and those
// removed since they were counted).
#include "server/store/ServerStore.h"

namespace qf::server {

ServerStats ServerStore::stats() {
  std::lock_guard lock(mutex_);
  ServerStats stats;
  auto clicks = db_.prepare(
      "SELECT ids.id, COALESCE(c.count, 0), COALESCE(c.last_at, 0), a.id, a.tag, a.link, a.picture "
      "FROM (SELECT id FROM house_ads UNION SELECT ad_id FROM clicks) ids "
      "LEFT JOIN clicks c ON c.ad_id = ids.id LEFT JOIN house_ads a ON a.id = ids.id ORDER BY ids.id");
  while (clicks.step()) {
    ServerStats::AdClicks row{clicks.integer(0), std::nullopt, clicks.integer(1), clicks.integer(2)};
    if (!clicks.isNull(3))
      row.ad = HouseAd{clicks.integer(3), clicks.text(4), clicks.text(5), clicks.text(6)};
    stats.clicks.push_back(std::move(row));
  }
  auto pings = db_.prepare("SELECT track_id, count, first_at, last_at FROM pings ORDER BY track_id");
  while (pings.step())
    stats.pings.push_back({pings.text(0), pings.integer(1), pings.integer(2), pings.integer(3)});
  auto events = db_.prepare(
      "SELECT ids.id, COALESCE(e.impressions, 0), COALESCE(e.rewards, 0), COALESCE(e.clicks, 0), "
      "COALESCE(e.last_at, 0), f.id, f.format, f.unit, f.picture, f.link, f.duration, f.reward_type, "
      "f.reward_amount "
      "FROM (SELECT id FROM ad_fills UNION SELECT fill_id FROM ad_events) ids "
      "LEFT JOIN ad_events e ON e.fill_id = ids.id LEFT JOIN ad_fills f ON f.id = ids.id ORDER BY ids.id");
  while (events.step()) {
    ServerStats::FillEvents row{events.integer(0), std::nullopt,      events.integer(1),
                                events.integer(2), events.integer(3), events.integer(4)};
    if (!events.isNull(5))
      row.fill = AdFill{events.integer(5), events.text(6),  events.text(7),  events.text(8),
                        events.text(9),    events.real(10), events.text(11), events.real(12)};
    stats.fills.push_back(std::move(row));
  }
  return stats;
}

}  // namespace qf::server
