#include "engine/net/Network.h"

#include <utility>

namespace qf {

Network::Network() : http_(HttpClient::networkOff()), links_(std::make_shared<RecordingLinkOpener>()) {}

Network::~Network() = default;

void Network::setHttp(std::shared_ptr<HttpClient> client) {
  http_ = client ? std::move(client) : std::shared_ptr<HttpClient>(HttpClient::networkOff());
}

void Network::setLinks(std::shared_ptr<LinkOpener> opener) {
  links_ = opener ? std::move(opener) : std::make_shared<RecordingLinkOpener>();
}

}  // namespace qf
