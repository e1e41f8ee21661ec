// ServerStore: ad fills and their events.
#include "server/store/ServerStore.h"

namespace qf::server {

namespace {

constexpr const char* kFillColumns =
    "SELECT id, format, unit, picture, link, duration, reward_type, reward_amount FROM ad_fills ";

AdFill readFill(const SqlStatement& row) {
  return {row.integer(0), row.text(1), row.text(2), row.text(3),
          row.text(4),    row.real(5), row.text(6), row.real(7)};
}

const char* eventColumn(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Impression:
      return "impressions";
    case AdEventKind::Reward:
      return "rewards";
    case AdEventKind::Click:
      return "clicks";
  }
  return "impressions";
}

}  // namespace

std::vector<AdFill> ServerStore::adFills() {
  std::lock_guard lock(mutex_);
  auto query = db_.prepare(std::string(kFillColumns) + "ORDER BY id");
  std::vector<AdFill> fills;
  while (query.step()) fills.push_back(readFill(query));
  return fills;
}

std::optional<AdFill> ServerStore::findAdFill(const std::string& format, const std::string& unit) {
  std::lock_guard lock(mutex_);
  auto query = db_.prepare(std::string(kFillColumns) +
                           "WHERE format = ?1 AND (unit = ?2 OR unit = '') ORDER BY unit = '', id LIMIT 1");
  query.with(format, unit);
  if (!query.step()) return std::nullopt;
  return readFill(query);
}

std::int64_t ServerStore::insertAdFill(const AdFill& fill) {
  db_.prepare(
         "INSERT INTO ad_fills(format, unit, picture, link, duration, reward_type, reward_amount) "
         "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .with(fill.format, fill.unit, fill.picture, fill.link, fill.duration, fill.rewardType,
            fill.rewardAmount)
      .run();
  return db_.lastInsertId();
}

std::int64_t ServerStore::addAdFill(const AdFill& fill) {
  std::lock_guard lock(mutex_);
  return insertAdFill(fill);
}

bool ServerStore::removeAdFill(std::int64_t id) {
  std::lock_guard lock(mutex_);
  db_.prepare("DELETE FROM ad_fills WHERE id = ?1").with(id).run();
  return db_.changes() > 0;
}

bool ServerStore::recordAdEvent(std::int64_t fillId, AdEventKind kind, std::int64_t now) {
  std::lock_guard lock(mutex_);
  auto known = db_.prepare("SELECT 1 FROM ad_fills WHERE id = ?1");
  if (!known.with(fillId).step()) return false;
  // The column name comes from the fixed table above, never from the request.
  const std::string column = eventColumn(kind);
  db_.prepare("INSERT INTO ad_events(fill_id, " + column + ", last_at) VALUES(?1, 1, ?2) " +
              "ON CONFLICT(fill_id) DO UPDATE SET " + column + " = " + column +
              " + 1, last_at = excluded.last_at")
      .with(fillId, now)
      .run();
  return true;
}

}  // namespace qf::server
