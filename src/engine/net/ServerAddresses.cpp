#include "engine/net/ServerAddresses.h"

#include <cstdlib>
#include <utility>

#include "engine/net/LinkOpener.h"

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

std::string chosenService(const std::string& flag) {
  if (!flag.empty()) return flag;
  const char* env = std::getenv("QUADFLIGHT_SERVER");
  return env ? env : "";
}

std::string checkServiceAddress(const std::string& base) {
  if (isOpenableLink(base)) return {};
  return "\"" + base + "\" is not an absolute http:// or https:// address";
}

std::string chosenCaFile() {
  const char* env = std::getenv("QUADFLIGHT_CA_FILE");
  return env ? env : "";
}

}  // namespace qf
