#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

constexpr float kMaxDopplerLevel = 5.f;

/// The clip's value at a fractional sample position, interpolated linearly. Past the last sample
/// a looping clip continues with its first, a one-shot with silence.
float sampleAt(const AudioClip& clip, double position, bool loop) {
  const std::size_t n = clip.samples.size();
  const auto i0 = static_cast<std::size_t>(position);
  const float frac = static_cast<float>(position - static_cast<double>(i0));
  const float a = clip.samples[i0];
  const std::size_t i1 = i0 + 1;
  const float b = i1 < n ? clip.samples[i1] : (loop ? clip.samples[0] : 0.f);
  return a + (b - a) * frac;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(std::max(sampleRate, 1)) {}

const AudioClip* AudioMixer::retain(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  if (std::find(retained_.begin(), retained_.end(), clip) == retained_.end()) retained_.push_back(clip);
  return clip.get();
}

void AudioMixer::submit(const AudioSnapshot& snapshot) {
  // Clips are retained before the lock is taken: nothing allocates while render() may wait on it.
  std::array<const AudioClip*, kMaxVoices> clips{};
  const int count = std::clamp(snapshot.voiceCount, 0, kMaxVoices);
  for (int i = 0; i < count; ++i) {
    clips[static_cast<std::size_t>(i)] = retain(snapshot.voices[static_cast<std::size_t>(i)].clip);
  }
  std::lock_guard lock(mutex_);
  pending_.listener = snapshot.listener;
  pending_.voiceCount = count;
  for (int i = 0; i < count; ++i) {
    const VoiceParams& s = snapshot.voices[static_cast<std::size_t>(i)];
    MixVoice& v = pending_.voices[static_cast<std::size_t>(i)];
    v.id = s.id;
    v.slot = s.slot;
    v.playSerial = s.playSerial;
    v.clip = clips[static_cast<std::size_t>(i)];
    v.playing = s.playing;
    v.loop = s.loop;
    v.volume = std::clamp(s.volume, 0.f, 1.f);
    v.pitch = std::clamp(s.pitch, 0.f, kMaxPitch);
    v.dopplerLevel = std::clamp(s.dopplerLevel, 0.f, kMaxDopplerLevel);
    v.spatialBlend = std::clamp(s.spatialBlend, 0.f, 1.f);
    v.rolloffMode = s.rolloffMode;
    v.minDistance = std::max(s.minDistance, 0.f);
    v.maxDistance = std::max(s.maxDistance, 0.f);
    v.position = s.position;
    v.velocity = s.velocity;
  }
  fresh_ = true;
}

void AudioMixer::render(float* out, int frames) noexcept {
  if (frames <= 0) return;
  renders_.fetch_add(1, std::memory_order_relaxed);
  if (mutex_.try_lock()) {
    if (fresh_) {
      active_ = pending_;
      fresh_ = false;
      framesTaken_.fetch_add(1, std::memory_order_relaxed);
    }
    mutex_.unlock();
  } else {
    lockMisses_.fetch_add(1, std::memory_order_relaxed);
  }
  std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.f);
  for (int i = 0; i < active_.voiceCount; ++i)
    renderVoice(active_.voices[static_cast<std::size_t>(i)], out, frames);
  for (float* p = out; p != out + 2 * static_cast<std::ptrdiff_t>(frames); ++p)
    *p = std::clamp(*p, -1.f, 1.f);
  framesRendered_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

void AudioMixer::renderVoice(const MixVoice& v, float* out, int frames) noexcept {
  if (v.slot < 0 || v.slot >= kMaxVoices) return;
  VoiceState& st = states_[static_cast<std::size_t>(v.slot)];
  if (st.id != v.id || st.playSerial != v.playSerial) st = VoiceState{v.id, v.playSerial};
  const AudioClip* clip = v.clip;
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) {
    st.left = st.right = 0.f;
    return;
  }
  // Target gains and rate for this block; a voice that may not sound fades to silence.
  float left = 0.f;
  float right = 0.f;
  double rate = st.rate;
  if (v.playing && !st.finished) {
    const ListenerParams& l = active_.listener;
    const Vector3 offset = v.position - l.position;
    const float distanceGain = rolloffGain(v.rolloffMode, v.minDistance, v.maxDistance, offset.length());
    const StereoGain g = sourceGains(v.volume, v.spatialBlend, distanceGain, panOf(offset, l.right));
    left = g.left;
    right = g.right;
    const float doppler = dopplerFactor(offset, l.velocity, v.velocity, v.dopplerLevel);
    const float shift = 1.f + v.spatialBlend * (doppler - 1.f);
    rate = static_cast<double>(v.pitch * shift) * clip->sampleRate / sampleRate_;
  }
  if (left == 0.f && right == 0.f && st.left == 0.f && st.right == 0.f) return;
  const double length = static_cast<double>(clip->samples.size());
  const float stepLeft = (left - st.left) / static_cast<float>(frames);
  const float stepRight = (right - st.right) / static_cast<float>(frames);
  for (int i = 0; i < frames && !st.finished; ++i) {
    const float s = sampleAt(*clip, st.position, v.loop);
    const float gl = st.left + stepLeft * static_cast<float>(i + 1);
    const float gr = st.right + stepRight * static_cast<float>(i + 1);
    out[2 * i] += s * gl;
    out[2 * i + 1] += s * gr;
    st.position += rate;
    if (st.position >= length) {
      if (v.loop) {
        st.position = std::fmod(st.position, length);
      } else {
        st.finished = true;
      }
    }
  }
  st.left = st.finished ? 0.f : left;
  st.right = st.finished ? 0.f : right;
  st.rate = rate;
}

AudioMixer::Stats AudioMixer::stats() const {
  return {renders_.load(std::memory_order_relaxed), framesRendered_.load(std::memory_order_relaxed),
          framesTaken_.load(std::memory_order_relaxed), lockMisses_.load(std::memory_order_relaxed)};
}

}  // namespace qf
