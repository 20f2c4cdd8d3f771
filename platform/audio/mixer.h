#pragma once
// The mixer: every playing channel summed into 44100 Hz, stereo, 16-bit, saturating. The
// output device pulls it on a thread of its own; with manual mixing nothing runs by itself
// and MixAudio pulls the samples, so tests hear exactly what a sound card would get.
#include <cstdint>
#include <string>

namespace mx {

constexpr int32_t MIX_RATE = 44100;
constexpr int32_t MAX_AUDIO_CHANNELS = 256;

// The next frames (left, right, interleaved) of all playing channels.
void MixAudio(int16_t* out, int32_t frames);
// On: the output device closes and stays closed; off: the next channel opened starts it.
void SetManualMixing(bool manual);
bool ManualMixing();
// The SDL audio driver of the running output ("pulseaudio", "dummy", ...), "" when none runs.
std::string AudioDriverName();
// Closes the output device; channels keep their state.
void CloseAudioOutput();

}  // namespace mx
