#pragma once
// How an HTTP transfer ended, in the four classes the game's components act on.

#include <string_view>

namespace qf {

enum class HttpResult {
  InProgress,           ///< not completed yet (or not delivered to the main thread yet)
  Success,              ///< a reply without an error status (below 400), body within its cap
  ConnectionError,      ///< no reply: DNS, refused, TLS, time-out, stalled, bad address, network off
  ProtocolError,        ///< the server answered with a status of 400 or more
  DataProcessingError,  ///< a reply that could not be used: body over its cap, picture not decodable
};

/// "Success", "ConnectionError", ... (logs and test messages).
std::string_view toString(HttpResult result);

}  // namespace qf
