// quadflight: the game in a window (see --help).

#include <imgui.h>

#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/bench/FrameStats.h"
#include "app/log/TeeLogSink.h"
#include "core/log/Log.h"

int main(int argc, char** argv) {
  const double startWall = qf::app::wallSeconds();
  const auto parsed = qf::app::parseAppOptions(argc, argv);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << "\n";
    if (!std::cout.flush() && parsed.exitCode == 0) {
      std::cerr << "quadflight: cannot write to the standard output\n";
      return 1;
    }
    return parsed.exitCode;
  }
  auto sink = std::make_shared<qf::app::TeeLogSink>(qf::app::defaultLogPath());
  sink->setVerbose(parsed.options->verbose);
  qf::log::setSink(sink);
  qf::log::info(std::string("quadflight ") + QUADFLIGHT_VERSION + " (Dear ImGui " + IMGUI_VERSION + ")");
  const int status = qf::app::runGame(*parsed.options, startWall);
  qf::log::setSink(nullptr);
  return status;
}
