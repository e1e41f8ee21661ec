#pragma once
// The headless runner's command line. This is a contract that scripts rely on; keep it stable.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qf::sim {

/// Bounds of the numbers on the command line: a run of at most about eleven days of game time
/// in at most 10^11 steps, so every step count fits its integer.
inline constexpr double kMinSeconds = 1e-6;
inline constexpr double kMaxSeconds = 1e6;
inline constexpr long long kMaxSteps = 100'000'000'000LL;
inline constexpr float kMinStepLength = 1e-5f;  ///< --dt (s)
inline constexpr float kMaxStepLength = 1.f;    ///< --dt (s)

struct SimOptions {
  std::string scene = "Flight";                     ///< scene name or path of a scene file
  std::optional<double> seconds;                    ///< run length in game seconds, or
  std::optional<long long> steps;                   ///< in physics steps (default: 10 s)
  std::optional<float> dt;                          ///< fixed step length override (s)
  std::string inputFile;                            ///< CSV stick script
  std::vector<std::pair<std::string, float>> axes;  ///< constant input axes
  struct Override {
    std::string component, field, value;
  };
  std::vector<Override> overrides;  ///< --set Component.field=VALUE, in order
  std::string prefsFile;            ///< SQLite preference file; empty: in-memory store
  std::string traceFile;            ///< where the controller's trace goes
  bool summary = false;             ///< print the JSON summary at the end
  std::string server;               ///< --server: service base; empty: $QUADFLIGHT_SERVER or off
  bool adsAuto = false;             ///< --ads auto: fills from the service, shown ads finish by themselves
  struct Tap {
    std::string object;  ///< name or path of the object whose interface element is tapped
    double seconds;      ///< when, in unscaled seconds from the start of the run
  };
  std::vector<Tap> taps;  ///< --tap NAME@SECONDS, in order of time
};

/// Outcome of parsing: options, or an exit status with the text to print (help or an error).
struct ParseResult {
  std::optional<SimOptions> options;
  int exitCode = 0;
  std::string message;  ///< for stdout when exitCode is 0 (help), for stderr otherwise
};

ParseResult parseSimOptions(int argc, const char* const* argv);

}  // namespace qf::sim
