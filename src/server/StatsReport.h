#pragma once
// The service's counters written for people: plain text for `quadflight-server stats`, a plain
// HTML page for /status. Both show the same tables.

#include <cstdint>
#include <string>

#include "server/store/ServerStore.h"

namespace qf::server {

/// "2026-12-23 22:05:57 UTC"; "-" for 0 (never).
std::string formatUtc(std::int64_t unixSeconds);
/// Tab-separated tables with a heading line each.
std::string statsText(const ServerStats& stats);
/// A whole HTML document; every value from outside is escaped.
std::string statsHtml(const ServerStats& stats);

}  // namespace qf::server
