#pragma once
// The engine's HTTP client: libcurl's multi interface driven by one worker thread. Requests are
// made and read on the main thread; transfers run on the worker; completions are queued and
// handed to their requests by deliver(), which the world calls once per frame before it resumes
// tasks. The main thread never waits on the network (except waitIdle(), for lockstep runners).
//
// Safe defaults for every transfer: http and https only (redirects too), at most 5 redirects,
// TLS peer and host verification with the system's CA store plus an optional extra CA file,
// no signals, 10 s connect time-out, a transfer moving under 1 byte/s for 30 s is a connection
// error, body caps counted as bytes arrive (text 1 MiB, pictures 8 MiB; over it: data-processing
// error), pictures PNG or JPEG up to 4096 x 4096 pixels decoded to RGBA off the main thread.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace qf {

/// Settings of one client; the defaults are the ones the game uses.
struct HttpClientSettings {
  std::string extraCaFile;                  ///< PEM file of extra trusted CAs; empty: none
  bool networkOff = false;                  ///< every request fails with "network off"
  std::size_t textBodyLimit = 1u << 20;     ///< bytes of a text reply (1 MiB)
  std::size_t pictureBodyLimit = 8u << 20;  ///< bytes of a picture reply (8 MiB)
  int pictureSideLimit = 4096;              ///< pixels, width and height each
  long connectTimeoutSeconds = 10;          ///< s
  long stallSeconds = 30;                   ///< s under 1 byte/s before a transfer is dropped
  long maxRedirects = 5;                    ///< redirects followed per request
};

/// One field of a URL-encoded form (UTF-8 text; escaped by the client).
struct FormField {
  std::string name;
  std::string value;
};

class HttpClient {
 public:
  explicit HttpClient(HttpClientSettings settings = {});
  ~HttpClient();  ///< cancels every transfer and stops the worker
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// A client whose every request fails (at the next deliver()) with ConnectionError "network off".
  static std::unique_ptr<HttpClient> networkOff();

  /// GET, reply body as text.
  HttpRequest get(std::string url);
  /// POST of a form as application/x-www-form-urlencoded, reply body as text.
  HttpRequest postForm(std::string url, std::vector<FormField> fields);
  /// GET of a PNG or JPEG picture, decoded into HttpRequest::image().
  HttpRequest getPicture(std::string url);

  /// Main thread: hands every completion that arrived since the last call to its request.
  void deliver();
  /// Blocks until no transfer is running (each is bounded by the time-outs above), so that the
  /// next deliver() completes them all. For lockstep runners (quadflight-sim --server) and tests.
  void waitIdle();
  /// Requests made and not yet delivered (cancelled ones excluded).
  int inFlight() const;

  const HttpClientSettings& settings() const;

 private:
  std::shared_ptr<net_detail::ClientCore> core_;
};

}  // namespace qf
