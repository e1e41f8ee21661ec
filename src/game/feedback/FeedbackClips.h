#pragma once
// The drone's sounds, made at start-up: "engine" (a motor hum) and "wind" (rushing air). The game
// ships no sound files; scenes name these clips (PropellersAudio's m_EngineSound, m_WindSound).

namespace qf {

class ClipLibrary;

/// Name of the looping motor hum.
inline constexpr const char* kEngineClip = "engine";
/// Name of the looping wind noise.
inline constexpr const char* kWindClip = "wind";

/// Synthesises both clips at `sampleRate` (Hz) and registers them; a few milliseconds of work.
void registerFeedbackClips(ClipLibrary& clips, int sampleRate = 48000);

}  // namespace qf
