#pragma once
// What channels share with the mixer: its lock and the list of channels in use.
#include <mutex>
#include <vector>

#include "platform/audio/channel.h"
#include "platform/audio/mixer.h"

namespace mx {

class TMixer : public TObject {
public:
  static TMixer& Get();

  // Guards every channel's shared state and the list.
  std::mutex Lock;

  // Both under Lock. Add fails when MAX_AUDIO_CHANNELS are in use.
  bool Add(TChannel* channel);
  void Remove(TChannel* channel);
  // Starts the output once, unless mixing is manual; without Lock held.
  void StartOutput();
  void Mix(int16_t* out, int32_t frames);

  bool Manual = false;

private:
  std::vector<TChannel*> _Channels;
  std::vector<float> _Acc;
  uint32_t _Device = 0;
  bool _Tried = false;
  bool _OwnDriver = false;  // the fallback driver was started by hand

  friend void SetManualMixing(bool);
  friend std::string AudioDriverName();
  friend void CloseAudioOutput();
  void _Close();
};

}  // namespace mx
