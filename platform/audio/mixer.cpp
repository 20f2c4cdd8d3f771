#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/mixer_internal.h"

namespace mx {

namespace {

void OutputCallback(void*, Uint8* stream, int length) {
  TMixer::Get().Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

SDL_AudioDeviceID OpenDevice() {
  SDL_AudioSpec want{};
  want.freq = MIX_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = OutputCallback;
  // SDL converts to whatever the device really takes.
  return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

}  // namespace

// Never destroyed: channels held by globals go away during the program's exit and still
// take themselves off the list, and the output thread may mix until the very end.
TMixer& TMixer::Get() {
  static TMixer* const mixer = [] {
    Ref<TMixer> made = New<TMixer>();
    made->Retain();
    return made.Get();
  }();
  return *mixer;
}

bool TMixer::Add(TChannel* channel) {
  if (_Channels.size() >= static_cast<size_t>(MAX_AUDIO_CHANNELS)) return false;
  _Channels.push_back(channel);
  return true;
}

void TMixer::Remove(TChannel* channel) { std::erase(_Channels, channel); }

void TMixer::StartOutput() {
  if (Manual || _Tried) return;
  _Tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    _Device = OpenDevice();
    if (_Device == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Without a sound card the silent driver still consumes the mix in real time, so sounds
  // end when they would have ended and nothing waits for them forever.
  if (_Device == 0 && SDL_AudioInit("dummy") == 0) {
    _OwnDriver = true;
    _Device = OpenDevice();
    if (_Device == 0) {
      SDL_AudioQuit();
      _OwnDriver = false;
    }
  }
  if (_Device != 0) SDL_PauseAudioDevice(_Device, 0);
}

void TMixer::_Close() {
  if (_Device == 0) return;
  SDL_CloseAudioDevice(_Device);
  _Device = 0;
  if (_OwnDriver) SDL_AudioQuit();
  else SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _OwnDriver = false;
}

void TMixer::Mix(int16_t* out, int32_t frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> hold(Lock);
  _Acc.assign(static_cast<size_t>(frames) * 2, 0.0f);
  for (TChannel* channel : _Channels) channel->_MixInto(_Acc.data(), frames);
  for (size_t i = 0; i < _Acc.size(); ++i) {
    const float v = std::nearbyint(_Acc[i]);
    out[i] = static_cast<int16_t>(std::clamp(v, -32768.0f, 32767.0f));
  }
}

void MixAudio(int16_t* out, int32_t frames) { TMixer::Get().Mix(out, frames); }

void SetManualMixing(bool manual) {
  TMixer& mixer = TMixer::Get();
  mixer.Manual = manual;
  if (manual) mixer._Close();
  mixer._Tried = false;
}

bool ManualMixing() { return TMixer::Get().Manual; }

std::string AudioDriverName() {
  if (TMixer::Get()._Device == 0) return "";
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

void CloseAudioOutput() {
  TMixer& mixer = TMixer::Get();
  mixer._Close();
  mixer._Tried = false;
}

}  // namespace mx
