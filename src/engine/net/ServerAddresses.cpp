#include "engine/net/ServerAddresses.h"

#include <utility>

namespace qf {

ServerAddresses ServerAddresses::at(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  ServerAddresses a;
  a.feed = base;
  a.presence = base;
  a.probe = base + "/";
  return a;
}

std::string ServerAddresses::feedEndpoint() const {
  return feed + "/quorbel/quorbelfeed.php";
}

std::string ServerAddresses::presencePing(const std::string& trackId) const {
  return presence + "/index.php?property=" + trackId;
}

}  // namespace qf
