#pragma once
// The service's storage: house ads by tag, ad fills by format, and the counters of what the games
// reported (clicks, presence pings, ad impressions, rewards and clicks). One SQLite file; every
// change is committed when the call returns. Safe to call from the server's worker threads.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/store/Sql.h"

namespace qf::server {

/// One house ad of the feed. `link` and `picture` are stored as given: an absolute address, or a
/// path of this service ("/readme") and a picture name of its folder ("velmox-fly.png").
struct HouseAd {
  std::int64_t id = 0;
  std::string tag;
  std::string link;
  std::string picture;
};

/// One creative that the ad-fill endpoint hands out.
struct AdFill {
  std::int64_t id = 0;
  std::string format;       ///< "banner", "interstitial" or "rewarded"
  std::string unit;         ///< the ad unit it serves; empty serves every unit of its format
  std::string picture;      ///< as HouseAd::picture
  std::string link;         ///< as HouseAd::link
  double duration = 0;      ///< seconds the ad runs (rewarded: until the reward)
  std::string rewardType;   ///< rewarded only
  double rewardAmount = 0;  ///< rewarded only
};

/// What the games reported, for `stats` and /status. Times are Unix seconds (UTC).
struct ServerStats {
  struct AdClicks {
    std::int64_t adId = 0;
    std::optional<HouseAd> ad;  ///< none when the ad was removed (or never existed)
    std::int64_t clicks = 0;
    std::int64_t lastAt = 0;
  };
  struct TrackPings {
    std::string trackId;
    std::int64_t pings = 0;
    std::int64_t firstAt = 0;
    std::int64_t lastAt = 0;
  };
  struct FillEvents {
    std::int64_t fillId = 0;
    std::optional<AdFill> fill;
    std::int64_t impressions = 0;
    std::int64_t rewards = 0;
    std::int64_t clicks = 0;
    std::int64_t lastAt = 0;
  };
  std::vector<AdClicks> clicks;
  std::vector<TrackPings> pings;
  std::vector<FillEvents> fills;
};

/// Kinds of ad-fill events a game reports.
enum class AdEventKind { Impression, Reward, Click };

class ServerStore {
 public:
  /// Opens or creates the store at `path`. A new store is seeded with three house ads of tag
  /// "velmox" and one fill per format; later opens never seed again. Throws StoreError.
  explicit ServerStore(const std::filesystem::path& path);

  /// True when this open created and seeded the store.
  bool seededNow() const { return seededNow_; }

  /// House ads in id order; all of them, or those of `tag`.
  std::vector<HouseAd> houseAds(const std::optional<std::string>& tag = std::nullopt);
  /// Adds a house ad and returns its id (never reused after a removal).
  std::int64_t addHouseAd(const std::string& tag, const std::string& link, const std::string& picture);
  /// False when there was no such ad.
  bool removeHouseAd(std::int64_t id);

  std::vector<AdFill> adFills();
  /// The fill of `format` for `unit`: one made for that unit first, else one for every unit; the
  /// oldest of them. None when nothing fits.
  std::optional<AdFill> findAdFill(const std::string& format, const std::string& unit);
  std::int64_t addAdFill(const AdFill& fill);
  bool removeAdFill(std::int64_t id);

  /// Counts a click on house ad `adId` (known or not: the game reports what it was shown).
  void recordClick(std::int64_t adId, std::int64_t now);
  /// Counts a presence ping of `trackId`.
  void recordPing(const std::string& trackId, std::int64_t now);
  /// Counts an event of fill `fillId`; false (nothing counted) when there is no such fill.
  bool recordAdEvent(std::int64_t fillId, AdEventKind kind, std::int64_t now);

  ServerStats stats();

 private:
  void createAndSeed();
  // Without the lock: for the public calls and the seeding.
  std::int64_t insertHouseAd(const HouseAd& ad);
  std::int64_t insertAdFill(const AdFill& fill);
  std::mutex mutex_;
  SqlConnection db_;
  bool seededNow_ = false;
};

}  // namespace qf::server
