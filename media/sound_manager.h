#pragma once
// Sounds and music of the game. Sounds are numbered by the sound table of game.ini and share
// a fixed set of channels by priority; a looped sound belongs to the object that started it.
// Music tracks loop on a few music channels: switching tracks pauses the old one in place,
// and a new track takes the channel used longest ago.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/channel.h"

namespace mx {

class TSoundEntry : public TObject {
  MX_TYPE(TSoundEntry, TObject)

public:
  std::string filename;  // with "Sounds/" in front
  int32_t Priority = 0;  // higher is more important
  Ref<TSound> Sound;
  Ref<TSound> LoopedSound;
  // The object that last started the loop; not kept alive by it.
  WeakRef<TObject> LoopedOwner;
};

class TSoundManager : public TObject {
  MX_TYPE(TSoundManager, TObject)

public:
  float SoundVolume = 1;
  float MusicVolume = 1;
  std::vector<Ref<TSoundEntry>> Sounds;  // index = sound number
  std::vector<Ref<TChannel>> SoundChannels;
  std::vector<int32_t> SoundNumbers;  // the number last started on each channel, -1 for none
  std::vector<Ref<TChannel>> MusicChannels;
  std::vector<std::string> MusicFiles;  // upper case, empty for none
  std::vector<int32_t> MusicCounters;   // age since last use, 0 the most recent
  int32_t LastActiveMusicChannel = -1;
  uint8_t MusicIsPlaying = 0;
  uint8_t automap = 1;
  uint8_t alwaysrestart = 0;

  // Shuts down the sound manager before it and becomes SoundMan. Channel counts below 1 give 1.
  static Ref<TSoundManager> Create(float soundVolume, float musicVolume, int32_t soundChannels,
                                   int32_t musicChannels);
  void LoadSounds();
  int32_t GetIndexForSound(TSound* sound);
  int32_t GetIndexForSoundFile(const std::string& name);
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);
  void StopSounds();
  void StopMusic();
  void StopAll();
  Ref<TChannel> PlaySound(const Ref<TSound>& sound);
  Ref<TChannel> PlaySoundFile(const std::string& name);
  // The sound channel for the number, or -1 when every playing sound is more important.
  int32_t GetBestChannelForSound(int32_t number);
  Ref<TChannel> PlaySoundNumber(int32_t number);
  Ref<TChannel> PlayLoopedSound(int32_t number, TObject* owner);
  void StopLoopedSound(int32_t number, TObject* owner);
  Ref<TSound> CacheMusic(const std::string& name);
  void _PlayMusicFile(const std::string& name, bool restart);
  void PlayMusicFile(const std::string& name);
  void SetMusicFile(const std::string& name);
  void ResumeMusic();
  bool SoundPlaying();
  bool MusicPlaying();
  std::string GetCurrentMusic();
  void _Shutdown();

private:
  bool _ValidNumber(int32_t number) const;
  // A fresh channel for sound slot i at SoundVolume; the failure is logged.
  Ref<TChannel> _NewSoundChannel(int32_t i);
  // Stopped channels are never used again, so the slot gets a fresh one.
  void _ReplaceSoundChannel(int32_t i);
  // The music channel of slot i, allocated when the slot is empty.
  TChannel* _MusicChannel(int32_t i);
  void _PauseMusicChannel(int32_t i);
  Ref<TChannel> _StartOn(int32_t i, int32_t number, const Ref<TSound>& sound);
};

// Empty until Create.
extern Ref<TSoundManager> SoundMan;

}  // namespace mx
