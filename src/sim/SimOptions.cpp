#include "sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include "core/text/ParseNumber.h"

namespace qf::sim {

ParseResult parseSimOptions(int argc, const char* const* argv) {
  SimOptions o;
  CLI::App app{"quadflight-sim: flies a scene without a window and reports what happened."};
  app.name("quadflight-sim");
  double seconds = 0.0;
  long long steps = 0;
  float dt = 0.f;
  std::vector<std::string> axes, sets;
  auto* sceneOpt = app.add_option("--scene", o.scene, "scene name (from the assets) or path of a scene file")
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
  app.add_option("--record", o.recordFile, "write the run's stick input, frame by frame, to this file");
  auto* replayOpt =
      app.add_option("--replay", o.replayFile, "fly a recording again (its scene unless --scene says)")
          ->check(CLI::ExistingFile);
  for (const char* other : {"--input", "--axis", "--set", "--dt", "--seconds", "--steps", "--prefs"})
    replayOpt->excludes(app.get_option(other));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, app.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2,
            std::string("quadflight-sim: ") + e.what() + "\nRun with --help for the options."};
  }
  o.sceneGiven = sceneOpt->count() > 0;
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
  return {o, 0, {}};
}

}  // namespace qf::sim
