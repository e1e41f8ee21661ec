#include "sim/SimOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "core/text/ParseNumber.h"
#include "engine/net/ServerAddresses.h"

namespace qf::sim {

ParseResult parseSimOptions(int argc, const char* const* argv) {
  SimOptions o;
  CLI::App app{"quadflight-sim: flies a scene without a window and reports what happened."};
  app.name("quadflight-sim");
  double seconds = 0.0;
  long long steps = 0;
  float dt = 0.f;
  std::vector<std::string> axes, sets, taps;
  app.add_option("--scene", o.scene, "scene name (from the assets) or path of a scene file")
      ->capture_default_str();
  auto* secondsOpt =
      app.add_option("--seconds", seconds, "game seconds to run (default 10)")->check(CLI::PositiveNumber);
  auto* stepsOpt = app.add_option("--steps", steps, "physics steps to run")->check(CLI::NonNegativeNumber);
  secondsOpt->excludes(stepsOpt);
  auto* dtOpt =
      app.add_option("--dt", dt, "fixed physics step length in seconds")->check(CLI::PositiveNumber);
  app.add_option("--input", o.inputFile,
                 "CSV stick script with the header t,right_x,right_z,left_x,left_z,boost")
      ->check(CLI::ExistingFile);
  app.add_option("--axis", axes, "NAME=VALUE: constant value of an input axis (repeatable)");
  app.add_option("--set", sets, "Component.field=VALUE: override a field on the drone (repeatable)");
  app.add_option("--prefs", o.prefsFile, "SQLite preference file (default: an empty in-memory store)");
  app.add_option("--trace", o.traceFile, "write the flight controller's trace to this file");
  app.add_flag("--summary", o.summary, "print a JSON summary of the final state");
  app.add_option("--server", o.server,
                 "service URL (feed, presence, probe); runs in lockstep with it. Default: "
                 "$QUADFLIGHT_SERVER, else the network is off");
  app.add_option("--tap", taps,
                 "NAME@SECONDS: press and release that object's interface element (repeatable)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2,
            std::string("quadflight-sim: ") + e.what() + "\nRun with --help for the options."};
  }
  if (*secondsOpt) o.seconds = seconds;
  if (*stepsOpt) o.steps = steps;
  if (*dtOpt) o.dt = dt;
  for (const auto& a : axes) {
    const auto eq = a.find('=');
    const auto v = eq == std::string::npos ? std::nullopt : parseNumber<float>(a.substr(eq + 1));
    if (eq == 0 || !v) {
      return {std::nullopt, 2, "quadflight-sim: --axis expects NAME=VALUE with a number, got \"" + a + "\""};
    }
    o.axes.emplace_back(a.substr(0, eq), *v);
  }
  for (const auto& s : sets) {
    const auto eq = s.find('=');
    const auto dot = s.find('.');
    if (eq == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 >= eq) {
      return {std::nullopt, 2, "quadflight-sim: --set expects Component.field=VALUE, got \"" + s + "\""};
    }
    o.overrides.push_back({s.substr(0, dot), s.substr(dot + 1, eq - dot - 1), s.substr(eq + 1)});
  }
  for (const auto& t : taps) {
    const auto at = t.rfind('@');
    const auto when = at == std::string::npos ? std::nullopt : parseNumber<double>(t.substr(at + 1));
    if (at == 0 || !when || !(*when >= 0.0)) {
      return {std::nullopt, 2,
              "quadflight-sim: --tap expects NAME@SECONDS with SECONDS >= 0, got \"" + t + "\""};
    }
    o.taps.push_back({t.substr(0, at), *when});
  }
  std::stable_sort(o.taps.begin(), o.taps.end(),
                   [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
  if (!o.server.empty()) {
    if (const std::string why = checkServiceAddress(o.server); !why.empty()) {
      return {std::nullopt, 2, "quadflight-sim: --server: " + why};
    }
  }
  return {o, 0, {}};
}

}  // namespace qf::sim
