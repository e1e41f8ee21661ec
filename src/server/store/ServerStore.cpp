#include "server/store/ServerStore.h"

#include "server/store/SeedAds.h"

namespace qf::server {

namespace {

// Ids of house ads are sent to games as 32-bit decimals and of removed ads stay in the counters,
// so AUTOINCREMENT: an id is never handed out twice.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS house_ads(
  id INTEGER PRIMARY KEY AUTOINCREMENT, tag TEXT NOT NULL, link TEXT NOT NULL, picture TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS ad_fills(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  format TEXT NOT NULL CHECK(format IN ('banner', 'interstitial', 'rewarded')),
  unit TEXT NOT NULL, picture TEXT NOT NULL, link TEXT NOT NULL, duration REAL NOT NULL,
  reward_type TEXT NOT NULL, reward_amount REAL NOT NULL);
CREATE TABLE IF NOT EXISTS clicks(ad_id INTEGER PRIMARY KEY, count INTEGER NOT NULL, last_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS pings(
  track_id TEXT PRIMARY KEY, count INTEGER NOT NULL, first_at INTEGER NOT NULL, last_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ad_events(
  fill_id INTEGER PRIMARY KEY, impressions INTEGER NOT NULL DEFAULT 0, rewards INTEGER NOT NULL DEFAULT 0,
  clicks INTEGER NOT NULL DEFAULT 0, last_at INTEGER NOT NULL);
)";

}  // namespace

ServerStore::ServerStore(const std::filesystem::path& path) : db_(path) {
  createAndSeed();
}

void ServerStore::createAndSeed() {
  // One transaction, so two services started at once on a new file seed it once.
  db_.exec("BEGIN IMMEDIATE");
  try {
    db_.exec(kSchema);
    if (!db_.prepare("SELECT value FROM meta WHERE key = 'seeded'").step()) {
      for (const auto& ad : seedHouseAds()) insertHouseAd(ad);
      for (const auto& fill : seedAdFills()) insertAdFill(fill);
      db_.prepare("INSERT INTO meta(key, value) VALUES('seeded', '1')").run();
      seededNow_ = true;
    }
    db_.exec("COMMIT");
  } catch (...) {
    try {
      db_.exec("ROLLBACK");
    } catch (const StoreError&) {
      // The first failure is the one worth reporting.
    }
    throw;
  }
}

std::vector<HouseAd> ServerStore::houseAds(const std::optional<std::string>& tag) {
  std::lock_guard lock(mutex_);
  auto query = db_.prepare(tag ? "SELECT id, tag, link, picture FROM house_ads WHERE tag = ?1 ORDER BY id"
                               : "SELECT id, tag, link, picture FROM house_ads ORDER BY id");
  if (tag) query.with(*tag);
  std::vector<HouseAd> ads;
  while (query.step()) ads.push_back({query.integer(0), query.text(1), query.text(2), query.text(3)});
  return ads;
}

std::int64_t ServerStore::insertHouseAd(const HouseAd& ad) {
  db_.prepare("INSERT INTO house_ads(tag, link, picture) VALUES(?1, ?2, ?3)")
      .with(ad.tag, ad.link, ad.picture)
      .run();
  return db_.lastInsertId();
}

std::int64_t ServerStore::addHouseAd(const std::string& tag, const std::string& link,
                                     const std::string& picture) {
  std::lock_guard lock(mutex_);
  return insertHouseAd({0, tag, link, picture});
}

bool ServerStore::removeHouseAd(std::int64_t id) {
  std::lock_guard lock(mutex_);
  db_.prepare("DELETE FROM house_ads WHERE id = ?1").with(id).run();
  return db_.changes() > 0;
}

void ServerStore::recordClick(std::int64_t adId, std::int64_t now) {
  std::lock_guard lock(mutex_);
  db_.prepare(
         "INSERT INTO clicks(ad_id, count, last_at) VALUES(?1, 1, ?2) "
         "ON CONFLICT(ad_id) DO UPDATE SET count = count + 1, last_at = excluded.last_at")
      .with(adId, now)
      .run();
}

void ServerStore::recordPing(const std::string& trackId, std::int64_t now) {
  std::lock_guard lock(mutex_);
  db_.prepare(
         "INSERT INTO pings(track_id, count, first_at, last_at) VALUES(?1, 1, ?2, ?2) "
         "ON CONFLICT(track_id) DO UPDATE SET count = count + 1, last_at = excluded.last_at")
      .with(trackId, now)
      .run();
}

}  // namespace qf::server
