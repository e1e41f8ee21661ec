#include "game/replay/FlightRecording.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/files/AtomicFile.h"

namespace qf {
namespace {

constexpr char kMagic[] = "QFREC01\n";
constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kMaxHeader = 16u << 20;
constexpr std::uint16_t kButtonsBit = 1u << RecordedFrame::kValues;

std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void putLe(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void putVarint(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7f) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

/// Reads the body, naming the recording and where it ran out in its errors.
class Reader {
 public:
  Reader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}
  std::uint64_t le(int n) {
    need(static_cast<std::size_t>(n));
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_++])) << (8 * i);
    return v;
  }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      need(1);
      const auto b = static_cast<unsigned char>(bytes_[at_++]);
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    fail("corrupt (a step count is too long)");
  }
  std::string_view take(std::size_t n) {
    need(n);
    auto s = bytes_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::size_t at() const { return at_; }
  std::size_t left() const { return bytes_.size() - at_; }
  [[noreturn]] void fail(const std::string& what) const { throw RecordingError(name_ + ": " + what); }

 private:
  void need(std::size_t n) const {
    if (left() < n) fail("truncated (the file ends inside the recording)");
  }
  std::string_view bytes_;
  const std::string& name_;
  std::size_t at_ = 0;
};

nlohmann::ordered_json headerJson(const RecordingHeader& h) {
  nlohmann::ordered_json j;
  j["scene"] = h.scene;
  j["sceneHash"] = h.sceneHash;
  j["build"] = h.build;
  j["fixedDeltaTime"] = std::bit_cast<std::uint32_t>(h.fixedDeltaTime);  // exact bits
  j["overrides"] = nlohmann::ordered_json::array();
  for (const auto& o : h.overrides) j["overrides"].push_back({o.component, o.field, o.value});
  j["prefs"] = nlohmann::ordered_json::array();
  for (const auto& e : h.prefs) {
    nlohmann::ordered_json v;
    if (e.type() == PrefType::Int) v = std::get<std::int32_t>(e.value);
    if (e.type() == PrefType::Float) v = std::bit_cast<std::uint32_t>(std::get<float>(e.value));
    if (e.type() == PrefType::String) v = std::get<std::string>(e.value);
    j["prefs"].push_back({e.key, prefTypeName(e.type()), v});
  }
  return j;
}

RecordingHeader parseHeader(std::string_view text, const Reader& in) {
  RecordingHeader h;
  try {
    const auto j = nlohmann::json::parse(text);
    h.scene = j.at("scene").get<std::string>();
    h.sceneHash = j.at("sceneHash").get<std::string>();
    h.build = j.at("build").get<std::string>();
    h.fixedDeltaTime = std::bit_cast<float>(j.at("fixedDeltaTime").get<std::uint32_t>());
    for (const auto& o : j.at("overrides"))
      h.overrides.push_back(
          {o.at(0).get<std::string>(), o.at(1).get<std::string>(), o.at(2).get<std::string>()});
    for (const auto& p : j.at("prefs")) {
      PrefEntry e{p.at(0).get<std::string>(), 0};
      const auto type = parsePrefType(p.at(1).get<std::string>());
      if (!type) in.fail("corrupt (a preference entry of unknown type)");
      if (*type == PrefType::Int) e.value = p.at(2).get<std::int32_t>();
      if (*type == PrefType::Float) e.value = std::bit_cast<float>(p.at(2).get<std::uint32_t>());
      if (*type == PrefType::String) e.value = p.at(2).get<std::string>();
      h.prefs.push_back(std::move(e));
    }
  } catch (const nlohmann::json::exception&) {
    in.fail("corrupt (unreadable header)");
  }
  if (h.scene.empty() || !(h.fixedDeltaTime > 0.f)) in.fail("corrupt (header without scene or step length)");
  return h;
}

}  // namespace

std::string encodeRecording(const FlightRecording& r) {
  std::string out(kMagic, kMagicSize);
  const std::string header = headerJson(r.header).dump();
  putLe(out, header.size(), 4);
  out += header;
  putLe(out, r.frames.size(), 4);
  RecordedFrame prev;
  for (const auto& f : r.frames) {
    std::uint16_t mask = 0;
    for (int i = 0; i < RecordedFrame::kValues; ++i)
      if (std::bit_cast<std::uint32_t>(f.values[i]) != std::bit_cast<std::uint32_t>(prev.values[i]))
        mask |= 1u << i;
    if (f.buttons != prev.buttons) mask |= kButtonsBit;
    putLe(out, mask, 2);
    putVarint(out, static_cast<std::uint64_t>(f.steps));
    for (int i = 0; i < RecordedFrame::kValues; ++i)
      if (mask & (1u << i)) putLe(out, std::bit_cast<std::uint32_t>(f.values[i]), 4);
    if (mask & kButtonsBit) out += static_cast<char>(f.buttons);
    prev = f;
  }
  putLe(out, fnv1a(out), 8);
  return out;
}

FlightRecording decodeRecording(const std::string& bytes, const std::string& name) {
  Reader in(bytes, name);
  if (bytes.size() < kMagicSize || bytes.compare(0, kMagicSize, kMagic, kMagicSize) != 0)
    in.fail("not a quadflight recording");
  in.take(kMagicSize);
  if (bytes.size() < kMagicSize + 8) in.fail("truncated (the file ends inside the recording)");
  const auto sum = Reader(std::string_view(bytes).substr(bytes.size() - 8), name).le(8);
  FlightRecording r;
  const auto headerSize = in.le(4);
  if (headerSize > kMaxHeader) in.fail("corrupt (header too long)");
  r.header = parseHeader(in.take(headerSize), in);
  const auto frames = in.le(4);
  // Each frame takes three bytes at least: a count beyond that is a damaged file.
  if (frames > in.left() / 3) in.fail("truncated (fewer frames than the file says)");
  r.frames.reserve(frames);
  RecordedFrame f;
  for (std::uint64_t k = 0; k < frames; ++k) {
    const auto mask = static_cast<std::uint16_t>(in.le(2));
    if (mask >> (RecordedFrame::kValues + 1)) in.fail("corrupt (frame " + std::to_string(k) + ")");
    const auto steps = in.varint();
    if (steps > 1'000'000)
      in.fail("corrupt (frame " + std::to_string(k) + " has " + std::to_string(steps) + " steps)");
    f.steps = static_cast<int>(steps);
    for (int i = 0; i < RecordedFrame::kValues; ++i)
      if (mask & (1u << i)) f.values[i] = std::bit_cast<float>(static_cast<std::uint32_t>(in.le(4)));
    if (mask & kButtonsBit) f.buttons = static_cast<std::uint8_t>(in.le(1));
    // A replay waits for each frame's real length: it must be a length, and the input numbers.
    for (float v : f.values)
      if (!std::isfinite(v))
        in.fail("corrupt (frame " + std::to_string(k) + " holds a value that is not a number)");
    if (f.realDelta() < 0.f || f.scaledDelta() < 0.f)
      in.fail("corrupt (frame " + std::to_string(k) + " has a negative length)");
    r.frames.push_back(f);
  }
  if (in.left() < 8) in.fail("truncated (the checksum is missing)");
  if (in.left() > 8) in.fail("corrupt (bytes after the last frame)");
  if (fnv1a(std::string_view(bytes).substr(0, in.at())) != sum) in.fail("corrupt (checksum mismatch)");
  return r;
}

void writeRecording(const std::filesystem::path& path, const FlightRecording& r) {
  const std::string bytes = encodeRecording(r);
  try {
    AtomicFile out(path);
    std::fwrite(bytes.data(), 1, bytes.size(), out.stream());
    out.commit();
  } catch (const std::runtime_error& e) {
    throw RecordingError(e.what());
  }
}

FlightRecording readRecording(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecordingError(path.string() + ": cannot read the recording");
  std::stringstream ss;
  ss << in.rdbuf();
  return decodeRecording(ss.str(), path.string());
}

std::string sceneFingerprint(const std::filesystem::path& sceneFile) {
  std::ifstream in(sceneFile, std::ios::binary);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(fnv1a(ss.str())));
  return buf;
}

std::string buildId() {
  std::string id = std::string("quadflight ") + QUADFLIGHT_VERSION;
#if defined(__clang__)
  id += " clang " __clang_version__;
#elif defined(__GNUC__)
  id += " gcc " __VERSION__;
#endif
#if defined(__OPTIMIZE__)
  id += " optimised";
#endif
#if defined(__SANITIZE_ADDRESS__)
  id += " asan";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  id += " asan";
#endif
#endif
  return id;
}

}  // namespace qf
