#pragma once
// Channels play sounds into the mixer. A channel is allocated (which may fail), plays one sound
// at a time and keeps its volume, pan and rate from sound to sound; once stopped it is never
// used again. Every call is safe while the output mixes on its own thread.
#include <cstdint>

#include "platform/audio/sound.h"

namespace mx {

class TMixer;

class TChannel : public TObject {
  MX_TYPE(TChannel, TObject)

private:
  struct TKey {
    explicit TKey() = default;
  };

public:
  // A fresh channel, or none when MAX_AUDIO_CHANNELS are in use. The first one starts the
  // output device unless mixing is manual.
  static Ref<TChannel> Allocate();
  explicit TChannel(TKey) {}
  ~TChannel() override;

  // The sound from its start, unpaused; false on a stopped channel or without a sound.
  bool Play(const Ref<TSound>& sound);
  // The sound ready at its start but paused, to begin on SetPaused(false).
  bool Cue(const Ref<TSound>& sound);
  void Stop();
  void SetPaused(bool paused);
  // 1 is the sound's own level; louder values are taken as they are, negative ones as 0.
  void SetVolume(float volume);
  // -1 left only, 0 both sides at full level, 1 right only.
  void SetPan(float pan);
  // A multiple of the sample's own rate; 2 plays an octave higher in half the time.
  void SetRate(float rate);
  // A sound is set, has not ended, and the channel is neither paused nor stopped.
  bool Playing() const;
  bool Stopped() const;

private:
  friend class TMixer;

  bool _Start(const Ref<TSound>& sound, bool paused);
  void _UpdateStep();
  // Adds the next frames of the sound to the stereo accumulator; the mixer holds its lock.
  void _MixInto(float* acc, int32_t frames);

  // Held on the program's thread only; the mixer reads the samples through _Data.
  Ref<TSound> _Sound;
  // Shared with the mixer under its lock.
  const int16_t* _Data = nullptr;
  int64_t _Frames = 0;
  int32_t _SourceChannels = 1;
  int32_t _SourceRate = 44100;
  bool _Looped = false;
  uint64_t _Pos = 0;   // frames, 32.32 fixed point
  uint64_t _Step = 0;  // per output frame, 32.32 fixed point
  bool _Active = false;
  bool _Paused = false;
  bool _Stopped = false;
  float _Volume = 1, _Pan = 0, _Rate = 1;
};

}  // namespace mx
