#include "server/StatsReport.h"
#include "server/http/RouteContext.h"

namespace qf::server {

void installStatusRoute(httplib::Server& http, RouteContext& context) {
  http.Get("/status", [&context](const httplib::Request&, httplib::Response& res) {
    res.set_content(statsHtml(context.store.stats()), "text/html; charset=utf-8");
  });
}

}  // namespace qf::server
