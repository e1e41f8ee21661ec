#include "app/bench/FrameStats.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

namespace qf::app {

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  const std::size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
  const double upper = v[mid];
  if (v.size() % 2 == 1) return upper;
  const double lower = *std::max_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid));
  return 0.5 * (lower + upper);
}

double percentile(std::vector<double> v, double fraction) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(v.size()));
  const auto i = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  return v[std::min(i, v.size() - 1)];
}

std::size_t residentBytes() {
  std::ifstream in("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  if (!(in >> pages >> resident)) return 0;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

double processCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double wallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string FrameStats::json(double startupMs, std::size_t resident, int width, int height,
                             const std::string& renderer) const {
  std::vector<double> frame, logic, render, cpu;
  for (const auto& s : samples_) {
    frame.push_back(s.frameMs);
    logic.push_back(s.logicMs);
    render.push_back(s.renderMs);
    cpu.push_back(s.cpuMs);
  }
  const auto round3 = [](double x) { return std::round(x * 1000.0) / 1000.0; };
  nlohmann::ordered_json j;
  j["frames"] = samples_.size();
  j["width"] = width;
  j["height"] = height;
  j["renderer"] = renderer;
  j["startupMs"] = round3(startupMs);
  j["medianFrameMs"] = round3(median(frame));
  j["p95FrameMs"] = round3(percentile(frame, 0.95));
  j["medianLogicMs"] = round3(median(logic));
  j["medianRenderMs"] = round3(median(render));
  j["medianCpuMs"] = round3(median(cpu));
  j["residentMiB"] = round3(static_cast<double>(resident) / (1024.0 * 1024.0));
  return j.dump();
}

}  // namespace qf::app
