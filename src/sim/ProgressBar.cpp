#include "sim/ProgressBar.h"

#include <unistd.h>

#include <cstdio>

namespace qf::sim {

ProgressBar::ProgressBar() : enabled_(isatty(STDERR_FILENO) == 1), start_(Clock::now()), lastDraw_(start_) {}

ProgressBar::~ProgressBar() {
  if (shown_) std::fprintf(stderr, "\r\033[K");
}

void ProgressBar::update(long long done, long long total) {
  if (!enabled_ || total <= 0) return;
  const auto now = Clock::now();
  if (now - start_ < std::chrono::seconds(2) || now - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = now;
  shown_ = true;
  constexpr int kWidth = 30;
  const double f = static_cast<double>(done) / static_cast<double>(total);
  const int filled = static_cast<int>(f * kWidth);
  char bar[kWidth + 1];
  for (int i = 0; i < kWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kWidth] = '\0';
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  const double left = f > 0 ? elapsed * (1.0 - f) / f : 0.0;
  std::fprintf(stderr, "\r[%s] %3d%%  %lld/%lld steps  %.0f s left\033[K", bar, static_cast<int>(f * 100),
               done, total, left);
  std::fflush(stderr);
}

}  // namespace qf::sim
