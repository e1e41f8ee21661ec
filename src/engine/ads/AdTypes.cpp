#include "engine/ads/AdTypes.h"

namespace qf {

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "interstitial";
}

int smartBannerHeight(int screenHeight) {
  if (screenHeight <= 400) return 32;
  if (screenHeight <= 720) return 50;
  return 90;
}

}  // namespace qf
