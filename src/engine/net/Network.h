#pragma once
// The world's outside connections: the HTTP client, the service addresses and the link opener.
// By default the network is off and links are only recorded, so scenes built in tests and
// headless runs never touch the outside unless a front end installs real backends.

#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/LinkOpener.h"
#include "engine/net/ServerAddresses.h"

namespace qf {

class Network {
 public:
  Network();
  ~Network();

  /// The client every component's request goes through.
  HttpClient& http() { return *http_; }
  /// Replaces the client (null: network off). Requests made through the old one never complete.
  void setHttp(std::shared_ptr<HttpClient> client);

  /// Where the feed, presence and probe live.
  ServerAddresses servers;

  /// Opens a link in the browser backend (see LinkOpener::open).
  bool openLink(const std::string& url) { return links_->open(url); }
  LinkOpener& links() { return *links_; }
  /// Replaces the browser backend (null: a recorder).
  void setLinks(std::shared_ptr<LinkOpener> opener);

 private:
  std::shared_ptr<HttpClient> http_;
  std::shared_ptr<LinkOpener> links_;
};

}  // namespace qf
