/*
 * Plays one sound per channel by resampling it into the mixer's stereo accumulator. _Start copies
 * what mixing needs out of the sound, and _MixInto then advances _Pos by _Step per output frame
 * until the data ends or wraps. The setters and _MixInto share these fields under the mixer's
 * lock. Stop takes the channel off the mixer's list for good.
 */
#include "platform/audio/channel.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer_internal.h"
#include "platform/type_id.h"

namespace mx {

namespace {

constexpr double FIXED_ONE = 4294967296.0;
// Far above any useful pitch; keeps the position from overflowing.
constexpr double MAX_STEP = FIXED_ONE * 65536.0;

}  // namespace

const TTypeId& TChannel::StaticType() {
  static const TTypeId& type = DefineType<TChannel>().MetaData("A voice of the mixer");
  return type;
}

Ref<TChannel> TChannel::Allocate() {
  TMixer& mixer = TMixer::Get();
  mixer.StartOutput();
  Ref<TChannel> channel = New<TChannel>(TKey{});
  bool added;
  {
    std::lock_guard<std::mutex> hold(mixer.Lock);
    added = mixer.Add(channel.Get());
  }
  if (added) return channel;
  // It never got onto the list, so the destructor's Stop has to return at once.
  channel->_Stopped = true;
  return nullptr;
}

TChannel::~TChannel() { Stop(); }

bool TChannel::_Start(const Ref<TSound>& sound, bool paused) {
  if (_Stopped || !sound || !sound->Sample()) return false;
  const TAudioSample& sample = *sound->Sample();
  std::lock_guard<std::mutex> hold(TMixer::Get().Lock);
  // The old sound may be freed here while _Data still points into it; the lock keeps the mixer out
  // until the fields agree again.
  _Sound = sound;
  _Data = sample.Data().data();
  _Frames = sample.Frames();
  _SourceChannels = sample.Channels();
  _SourceRate = sample.Rate();
  _Looped = sound->Looped();
  _Pos = 0;
  _Active = _Frames > 0;
  _Paused = paused;
  _UpdateStep();
  return true;
}

bool TChannel::Play(const Ref<TSound>& sound) { return _Start(sound, false); }

bool TChannel::Cue(const Ref<TSound>& sound) { return _Start(sound, true); }

void TChannel::Stop() {
  // Only the program's thread changes this flag.
  if (_Stopped) return;
  {
    TMixer& mixer = TMixer::Get();
    std::lock_guard<std::mutex> hold(mixer.Lock);
    _Stopped = true;
    _Active = false;
    _Data = nullptr;
    mixer.Remove(this);
  }
  _Sound = nullptr;
}

void TChannel::SetPaused(bool paused) {
  std::lock_guard<std::mutex> hold(TMixer::Get().Lock);
  _Paused = paused;
}

void TChannel::SetVolume(float volume) {
  std::lock_guard<std::mutex> hold(TMixer::Get().Lock);
  // NaN fails the comparison and becomes 0 as well.
  _Volume = volume > 0 ? volume : 0;
}

void TChannel::SetPan(float pan) {
  std::lock_guard<std::mutex> hold(TMixer::Get().Lock);
  _Pan = std::isnan(pan) ? 0 : std::clamp(pan, -1.0f, 1.0f);
}

void TChannel::SetRate(float rate) {
  std::lock_guard<std::mutex> hold(TMixer::Get().Lock);
  _Rate = rate > 0 ? rate : 0;
  _UpdateStep();
}

bool TChannel::Playing() const {
  std::lock_guard<std::mutex> hold(TMixer::Get().Lock);
  return !_Stopped && _Active && !_Paused;
}

bool TChannel::Stopped() const { return _Stopped; }

void TChannel::_UpdateStep() {
  // A 22050 Hz sample at rate 1 steps by 0.5 * 2^32 = 2147483648, half a source frame per output
  // frame.
  const double step = std::min(static_cast<double>(_SourceRate) * _Rate / MIX_RATE * FIXED_ONE, MAX_STEP);
  _Step = static_cast<uint64_t>(std::llround(step));
}

void TChannel::_MixInto(float* acc, int32_t frames) {
  if (!_Active || _Paused || !_Data) return;
  // Panning only turns the far side down: at 0.25 left gets 0.75 and right keeps 1.
  const float left = _Volume * (_Pan > 0 ? 1 - _Pan : 1);
  const float right = _Volume * (_Pan < 0 ? 1 + _Pan : 1);
  const uint64_t end = static_cast<uint64_t>(_Frames) << 32;
  for (int32_t f = 0; f < frames; ++f) {
    if (_Pos >= end) {
      if (!_Looped) break;
      _Pos %= end;
    }
    const int64_t at = static_cast<int64_t>(_Pos >> 32);
    // The frame to interpolate towards: after the last one a loop blends into its first, a
    // one-shot holds its last value.
    const int64_t next = at + 1 < _Frames ? at + 1 : (_Looped ? 0 : at);
    const float frac = static_cast<float>(static_cast<double>(_Pos & 0xFFFFFFFFu) / FIXED_ONE);
    auto value = [&](int c) {
      const float a = _Data[at * _SourceChannels + c], b = _Data[next * _SourceChannels + c];
      return a + (b - a) * frac;
    };
    const float l = value(0), r = _SourceChannels == 2 ? value(1) : l;
    acc[2 * f] += l * left;
    acc[2 * f + 1] += r * right;
    _Pos += _Step;
  }
  // A sound that ends exactly with the block is marked as ended now, not at the next mix.
  if (_Pos >= end) {
    if (_Looped) _Pos %= end;
    else _Active = false;
  }
}

}  // namespace mx
