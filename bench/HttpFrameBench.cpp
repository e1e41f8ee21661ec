// The frame-side cost of the network: one frame of a world whose tasks keep 50 HTTP requests in
// flight against a loopback server (each reply comes after 20 ms; each completion sends the next
// request in the same frame). Reports the mean frame and, as max_us, the longest one.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/Network.h"
#include "engine/scene/World.h"

namespace {

using namespace qf;

struct Requester : Component {
  QF_COMPONENT(Requester)
  std::string url;
  long completed = 0;
  Task keepAsking() {
    for (;;) {
      HttpRequest r = world().net().http().get(url);
      co_await r;
      ++completed;
    }
  }
};

void HttpFrameWith50InFlight(benchmark::State& state) {
  httplib::Server server;
  server.Get("/", [](const auto&, auto& res) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    res.set_content("ok", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  auto client = std::make_shared<HttpClient>();
  long completed = 0;
  {
    World world;
    world.net().setHttp(client);
    auto& owner = world.createObject("Requests").addComponent<Requester>();
    owner.url = "http://127.0.0.1:" + std::to_string(port) + "/";
    world.runPendingCreation();
    const int inFlight = static_cast<int>(state.range(0));
    for (int i = 0; i < inFlight; ++i) owner.startTask(owner.keepAsking());
    double longest = 0.0;
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      world.runFrame(0, 1.f / 60.f);
      longest = std::max(
          longest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      // A frame's worth of wall time for the network to move on, outside the measurement.
      state.PauseTiming();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      state.ResumeTiming();
    }
    completed = owner.completed;
    state.counters["max_us"] = longest;
    state.counters["in_flight"] = client->inFlight();
    state.counters["completed"] = static_cast<double>(completed);
  }
  server.stop();
  serving.join();
}
BENCHMARK(HttpFrameWith50InFlight)->Arg(50)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
