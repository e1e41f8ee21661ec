#pragma once
// Where published audio state goes: the mixer that feeds a device, or the silent backend of
// headless runs and tests. Backends are handed a snapshot on the main thread, once per frame.

namespace qf {

struct AudioSnapshot;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Takes this frame's state. Main thread; the snapshot is only valid during the call.
  virtual void submit(const AudioSnapshot& snapshot) = 0;
};

}  // namespace qf
