#include "sim/SimOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "core/text/ParseNumber.h"
#include "engine/input/Input.h"
#include "engine/net/ServerAddresses.h"

namespace qf::sim {
namespace {

std::string readable(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

/// The number `text` spells when it lies in [low, high]; otherwise the message for `option`.
template <class T>
std::optional<T> numberIn(const std::string& option, const std::string& text, T low, T high,
                          std::string& error) {
  const auto v = parseNumber<T>(text);
  if (v && *v >= low && *v <= high) return v;
  error = "quadflight-sim: " + option + " expects a number from " + readable(static_cast<double>(low)) +
          " to " + readable(static_cast<double>(high)) + ", got \"" + text + "\"";
  return std::nullopt;
}

}  // namespace

ParseResult parseSimOptions(int argc, const char* const* argv) {
  SimOptions o;
  CLI::App app{"quadflight-sim: flies a scene without a window and reports what happened."};
  app.name("quadflight-sim");
  std::string seconds, steps, dt;
  std::vector<std::string> axes, sets, taps;
  app.add_option("--scene", o.scene, "scene name (from the assets) or path of a scene file")
      ->capture_default_str();
  auto* secondsOpt = app.add_option("--seconds", seconds, "game seconds to run (default 10)");
  auto* stepsOpt = app.add_option("--steps", steps, "physics steps to run");
  secondsOpt->excludes(stepsOpt);
  auto* dtOpt = app.add_option("--dt", dt, "fixed physics step length in seconds");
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
  std::string ads;
  app.add_option("--ads", ads,
                 "auto: ads are filled by the service and a shown ad finishes after its duration of run "
                 "time (a rewarded one with its reward); without it every ad load fails")
      ->check(CLI::IsMember({"auto"}));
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
  std::string error;
  auto refuse = [&] { return ParseResult{std::nullopt, 2, error}; };
  if (*secondsOpt && !(o.seconds = numberIn("--seconds", seconds, kMinSeconds, kMaxSeconds, error)))
    return refuse();
  if (*stepsOpt && !(o.steps = numberIn("--steps", steps, 0LL, kMaxSteps, error))) return refuse();
  if (*dtOpt && !(o.dt = numberIn("--dt", dt, kMinStepLength, kMaxStepLength, error))) return refuse();
  for (const auto& a : axes) {
    const auto eq = a.find('=');
    if (eq == std::string::npos || eq == 0) {
      return {std::nullopt, 2, "quadflight-sim: --axis expects NAME=VALUE with a number, got \"" + a + "\""};
    }
    const std::string name = a.substr(0, eq);
    const auto& known = Input::standardAxes();
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      std::string list;
      for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
      return {std::nullopt, 2, "quadflight-sim: --axis: no axis named \"" + name + "\" (" + list + ")"};
    }
    const auto v = numberIn("--axis " + name + "=VALUE", a.substr(eq + 1), -1.f, 1.f, error);
    if (!v) return refuse();
    o.axes.emplace_back(name, *v);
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
  o.adsAuto = ads == "auto";
  if (!o.server.empty()) {
    if (const std::string why = checkServiceAddress(o.server); !why.empty()) {
      return {std::nullopt, 2, "quadflight-sim: --server: " + why};
    }
  }
  return {o, 0, {}};
}

}  // namespace qf::sim
