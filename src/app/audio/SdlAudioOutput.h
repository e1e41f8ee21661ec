#pragma once
// The game's sound on the default audio device through SDL: 48 kHz float stereo, the AudioMixer
// rendering straight into SDL's callback on SDL's audio thread. A machine without a device (CI, a
// server) logs one line and stays silent; the game never fails for want of sound.
//
// Use, from the front end's main thread:
//   AudioSystem audio(world);  registerFeedbackClips(audio.clips());
//   AudioMixer mixer(48000);   audio.setBackend(&mixer);
//   SdlAudioOutput output(mixer);  output.open();
//   each frame: world.frame(dt); audio.publish();
//   at the end: output.close() (or let it go out of scope) before the mixer goes.

#include <atomic>
#include <cstdint>

namespace qf {
class AudioMixer;
}

namespace qf::app {

class SdlAudioOutput {
 public:
  /// What the device asks for; SDL converts if the hardware differs.
  struct Config {
    int sampleRate = 48000;  ///< Hz; should equal the mixer's
    int bufferFrames = 512;  ///< frames per callback (10.7 ms at 48 kHz)
  };

  /// Measurements of the audio thread since open(); readable at any time from any thread.
  struct Stats {
    bool open = false;                ///< a device is playing
    std::uint64_t callbacks = 0;      ///< callbacks served
    double audioSeconds = 0.0;        ///< audio delivered (s)
    double callbackSeconds = 0.0;     ///< time spent inside the callback (s)
    double maxCallbackSeconds = 0.0;  ///< the longest single callback (s)
    /// Callbacks that took longer than the audio they produced: the device surely ran dry.
    std::uint64_t overlongCallbacks = 0;
    /// Gaps between callback starts longer than two buffers: the device probably ran dry (the
    /// device may also simply batch its requests; SDL reports no underruns itself).
    std::uint64_t lateCallbacks = 0;
    /// Callback time per second of audio (0.01 = 1 % of one core's time).
    double load() const { return audioSeconds > 0.0 ? callbackSeconds / audioSeconds : 0.0; }
  };

  /// Borrows the mixer, which must outlive this output (or its close()).
  explicit SdlAudioOutput(AudioMixer& mixer);
  SdlAudioOutput(AudioMixer& mixer, Config config);
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  /// Opens the default output device and starts playback. False (after one info line in the log)
  /// when there is none: the game then runs silent. Main thread.
  bool open();
  /// Stops playback and releases the device; the callback has returned when this returns.
  void close();
  bool isOpen() const { return device_ != 0; }
  /// Name of the SDL audio driver in use ("pulseaudio", "alsa", "dummy"), or "" when closed.
  const char* driver() const;

  Stats stats() const;

 private:
  static void callback(void* self, std::uint8_t* stream, int bytes);
  void serve(float* out, int frames);

  AudioMixer& mixer_;
  Config config_;
  std::uint32_t device_ = 0;  ///< SDL_AudioDeviceID; 0 while closed
  bool subsystemStarted_ = false;
  int deviceRate_ = 48000;

  // Written by the audio thread only, read by stats().
  std::atomic<std::uint64_t> callbacks_{0};
  std::atomic<std::uint64_t> frames_{0};
  std::atomic<std::uint64_t> busyNanos_{0};
  std::atomic<std::uint64_t> maxBusyNanos_{0};
  std::atomic<std::uint64_t> overlong_{0};
  std::atomic<std::uint64_t> late_{0};
  std::int64_t lastStartNanos_ = 0;  ///< audio thread only
};

}  // namespace qf::app
