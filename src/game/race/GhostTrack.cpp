#include "game/race/GhostTrack.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/text/Base64.h"

namespace qf {
namespace {

constexpr std::uint32_t kMagic = 0x31475146;  // "QFG1" read little-endian
constexpr std::size_t kFloatsPerPose = 7;
constexpr std::size_t kMaxPoses = 1u << 20;  // about 14 hours at 20 Hz

void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::uint32_t getU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
  return v;
}

void putFloat(std::string& out, float f) {
  putU32(out, std::bit_cast<std::uint32_t>(f));
}
float getFloat(const std::string& in, std::size_t at) {
  return std::bit_cast<float>(getU32(in, at));
}

Vector3 lerp(Vector3 a, Vector3 b, float s) {
  return a + (b - a) * s;
}

Quaternion blend(Quaternion a, Quaternion b, float s) {
  // Take the shorter way round, then normalise the straight blend.
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float sign = dot < 0.f ? -1.f : 1.f;
  Quaternion q{a.x + (sign * b.x - a.x) * s, a.y + (sign * b.y - a.y) * s, a.z + (sign * b.z - a.z) * s,
               a.w + (sign * b.w - a.w) * s};
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return len > 0.f ? Quaternion{q.x / len, q.y / len, q.z / len, q.w / len} : a;
}

}  // namespace

GhostPose GhostTrack::at(double t) const {
  const double f = std::clamp(t / interval_, 0.0, static_cast<double>(poses_.size() - 1));
  const auto i = static_cast<std::size_t>(f);
  if (i + 1 >= poses_.size()) return poses_.back();
  const auto s = static_cast<float>(f - static_cast<double>(i));
  return {lerp(poses_[i].position, poses_[i + 1].position, s),
          blend(poses_[i].rotation, poses_[i + 1].rotation, s)};
}

std::string GhostTrack::encode() const {
  std::string bytes;
  bytes.reserve(12 + poses_.size() * kFloatsPerPose * 4);
  putU32(bytes, kMagic);
  putFloat(bytes, interval_);
  putU32(bytes, static_cast<std::uint32_t>(poses_.size()));
  for (const auto& p : poses_) {
    for (float f :
         {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w})
      putFloat(bytes, f);
  }
  return encodeBase64(bytes);
}

std::optional<GhostTrack> GhostTrack::decode(const std::string& text) {
  const auto bytes = decodeBase64(text);
  if (!bytes || bytes->size() < 12 || getU32(*bytes, 0) != kMagic) return std::nullopt;
  const float interval = getFloat(*bytes, 4);
  const std::size_t n = getU32(*bytes, 8);
  if (!(interval > 0.f) || !std::isfinite(interval) || n > kMaxPoses ||
      bytes->size() != 12 + n * kFloatsPerPose * 4)
    return std::nullopt;
  GhostTrack track(interval);
  track.poses_.reserve(n);
  std::size_t at = 12;
  for (std::size_t i = 0; i < n; ++i) {
    float v[kFloatsPerPose];
    for (float& f : v) {
      f = getFloat(*bytes, at);
      at += 4;
      if (!std::isfinite(f)) return std::nullopt;
    }
    track.poses_.push_back({{v[0], v[1], v[2]}, {v[3], v[4], v[5], v[6]}});
  }
  return track;
}

}  // namespace qf
