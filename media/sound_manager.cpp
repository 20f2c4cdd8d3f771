/*
 * Plays numbered sound effects and music on two separate sets of mixer channels. Effects go
 * through GetBestChannelForSound, which picks a slot by number, idleness and priority, and then
 * _StartOn, which records the number beside the channel. Music keeps several tracks loaded on
 * paused channels and gives up the one unused for longest when a new track needs room. The vectors
 * for each set run in parallel, so one index means the same slot in all of them. LoadSounds must
 * run before numbers can be played, since they are positions in Sounds.
 */
#include "media/sound_manager.h"

#include <algorithm>
#include <limits>

#include "core/global_consts.h"
#include "core/log.h"
#include "media/resource_manager.h"
#include "platform/audio/mixer.h"
#include "platform/text.h"
#include "platform/type_id.h"

namespace mx {

// The manager made last, or empty before the first Create.
Ref<TSoundManager> SoundMan;

const TTypeId& TSoundEntry::StaticType() {
  static const TTypeId& type = DefineType<TSoundEntry>()
                                   .MX_FIELD(filename)
                                   .MX_FIELD(Priority)
                                   .MX_FIELD(Sound)
                                   .MX_FIELD(LoopedSound)
                                   .MX_FIELD(LoopedOwner);
  return type;
}

const TTypeId& TSoundManager::StaticType() {
  static const TTypeId& type = DefineType<TSoundManager>()
                                   .MX_FIELD(SoundVolume)
                                   .MX_FIELD(MusicVolume)
                                   .MX_FIELD(Sounds)
                                   .MX_FIELD(SoundChannels)
                                   .MX_FIELD(SoundNumbers)
                                   .MX_FIELD(MusicChannels)
                                   .MX_FIELD(MusicFiles)
                                   .MX_FIELD(MusicCounters)
                                   .MX_FIELD(LastActiveMusicChannel)
                                   .MX_FIELD(MusicIsPlaying)
                                   .MX_FIELD(automap)
                                   .MX_FIELD(alwaysrestart)
                                   .MX_METHOD(LoadSounds)
                                   .MX_METHOD(GetIndexForSound)
                                   .MX_METHOD(GetIndexForSoundFile)
                                   .MX_METHOD(SetSoundVolume)
                                   .MX_METHOD(SetMusicVolume)
                                   .MX_METHOD(StopSounds)
                                   .MX_METHOD(StopMusic)
                                   .MX_METHOD(StopAll)
                                   .MX_METHOD(PlaySound)
                                   .MX_METHOD(PlaySoundFile)
                                   .MX_METHOD(GetBestChannelForSound)
                                   .MX_METHOD(PlaySoundNumber)
                                   .MX_METHOD(PlayLoopedSound)
                                   .MX_METHOD(StopLoopedSound)
                                   .MX_METHOD(CacheMusic)
                                   .MX_METHOD(_PlayMusicFile)
                                   .MX_METHOD(PlayMusicFile)
                                   .MX_METHOD(SetMusicFile)
                                   .MX_METHOD(ResumeMusic)
                                   .MX_METHOD(SoundPlaying)
                                   .MX_METHOD(MusicPlaying)
                                   .MX_METHOD(GetCurrentMusic)
                                   .MX_METHOD(_Shutdown);
  return type;
}

Ref<TSoundManager> TSoundManager::Create(float soundVolume, float musicVolume, int32_t soundChannels,
                                         int32_t musicChannels) {
  // The old manager stops and lets go of its channels before new ones are allocated.
  if (SoundMan) SoundMan->_Shutdown();
  // The mixer has no more channels than this, and a count from zolt.ini must not make the
  // program allocate without end.
  soundChannels = std::clamp(soundChannels, 1, MAX_AUDIO_CHANNELS);
  // Also at least 1: _StartOn uses slot 0 and _PlayMusicFile a first music channel without asking
  // whether they exist.
  musicChannels = std::clamp(musicChannels, 1, MAX_AUDIO_CHANNELS);
  Ref<TSoundManager> sm = New<TSoundManager>();
  sm->SoundVolume = soundVolume;
  sm->MusicVolume = musicVolume;
  sm->SoundChannels.resize(static_cast<size_t>(soundChannels));
  // -1 marks a slot with no numbered sound.
  sm->SoundNumbers.assign(static_cast<size_t>(soundChannels), -1);
  sm->MusicChannels.resize(static_cast<size_t>(musicChannels));
  sm->MusicFiles.assign(static_cast<size_t>(musicChannels), "");
  sm->MusicCounters.assign(static_cast<size_t>(musicChannels), 0);
  // The volumes must be set by now, since new channels take theirs from them. A channel that
  // cannot be allocated stays null and is tried again when something is to play on it.
  for (int32_t i = 0; i < soundChannels; ++i) sm->SoundChannels[i] = sm->_NewSoundChannel(i);
  for (int32_t i = 0; i < musicChannels; ++i) sm->_MusicChannel(i);
  SoundMan = sm;
  return sm;
}

void TSoundManager::LoadSounds() {
  Sounds.clear();
  if (!GlobalConsts) return;
  const TGlobalConsts& consts = *GlobalConsts;
  // The shortest of the three decides: a count of 100 with 90 files and 95 priorities loads 90. A
  // negative count loads none.
  const size_t count = std::min({static_cast<size_t>(std::max(consts.SOUND_COUNT, 0)), consts.SOUND_FILES.size(),
                                 consts.SOUND_PRIORITIES.size()});
  Ref<TRessourceManager> cache = TRessourceManager::Create();
  for (size_t i = 0; i < count; ++i) {
    Ref<TSoundEntry> entry = New<TSoundEntry>();
    entry->filename = consts.SOUND_FILES[i];
    entry->Priority = consts.SOUND_PRIORITIES[i];
    // An entry without a file is still added, or the numbers of all later sounds would shift.
    if (!entry->filename.empty()) {
      entry->Sound = cache->GetSound(entry->filename, 0);
      entry->LoopedSound = cache->GetSound(entry->filename, 1);
    }
    Sounds.push_back(entry);
  }
}

// Compares objects, not names, which works because the cache gives one object per file. Looping
// sounds are not looked at, and of duplicates the first one counts.
int32_t TSoundManager::GetIndexForSound(TSound* sound) {
  for (size_t i = 0; i < Sounds.size(); ++i)
    if (sound && Sounds[i]->Sound.Get() == sound) return static_cast<int32_t>(i);
  return -1;
}

// Ignores case and returns the first match; an empty name finds the first entry without a file.
int32_t TSoundManager::GetIndexForSoundFile(const std::string& name) {
  const std::string key = Upper(name);
  for (size_t i = 0; i < Sounds.size(); ++i)
    if (Upper(Sounds[i]->filename) == key) return static_cast<int32_t>(i);
  return -1;
}

void TSoundManager::SetSoundVolume(float volume) {
  // Kept as well as applied, because channels made later start with it.
  SoundVolume = volume;
  for (const Ref<TChannel>& c : SoundChannels)
    if (c) c->SetVolume(volume);
}

void TSoundManager::SetMusicVolume(float volume) {
  MusicVolume = volume;
  for (const Ref<TChannel>& c : MusicChannels)
    if (c) c->SetVolume(volume);
}

// Gives each slot a new channel and forgets who owned the loops, so a late StopLoopedSound from a
// former owner no longer matches. The slot numbers stay, so a sound played again returns to its
// old slot.
void TSoundManager::StopSounds() {
  for (size_t i = 0; i < SoundChannels.size(); ++i) _ReplaceSoundChannel(static_cast<int32_t>(i));
  for (const Ref<TSoundEntry>& entry : Sounds) entry->LoopedOwner = nullptr;
}

// Pauses the channels and leaves their tracks in place, so SetMusicFile can carry on where a track
// was.
void TSoundManager::StopMusic() {
  for (size_t i = 0; i < MusicChannels.size(); ++i) _PauseMusicChannel(static_cast<int32_t>(i));
  MusicIsPlaying = 0;
}

void TSoundManager::StopAll() {
  StopSounds();
  StopMusic();
}

Ref<TChannel> TSoundManager::PlaySound(const Ref<TSound>& sound) {
  if (!sound) return nullptr;
  // With automap, a sound found in Sounds follows the rules for numbers, and gets no channel at
  // all if those find no slot.
  if (automap) {
    const int32_t number = GetIndexForSound(sound.Get());
    if (number >= 0) return PlaySoundNumber(number);
  }
  // A sound without a number takes slot 0 from whatever plays there. Under -1 it has no priority
  // to compare, so while it plays GetBestChannelForSound does not give its slot away.
  return _StartOn(0, -1, sound);
}

Ref<TChannel> TSoundManager::PlaySoundFile(const std::string& name) {
  // The cache returns the same object that LoadSounds stored, so automap can recognise a listed
  // file here.
  return PlaySound(TRessourceManager::Create()->GetSound(name, 0));
}

// Chooses the slot that already has this number, else an idle one, else the playing one with the
// lowest priority not above the new sound's. Example: priority 5 against slots playing 7, 3 and 4
// gives the slot with 3. An invalid number, a missing sound or only more important sounds give -1.
int32_t TSoundManager::GetBestChannelForSound(int32_t number) {
  if (!_ValidNumber(number) || !Sounds[number]->Sound) return -1;
  int32_t limit = Sounds[number]->Priority;
  int32_t best = -1, idle = -1;
  for (size_t i = 0; i < SoundChannels.size(); ++i) {
    const int32_t slot = static_cast<int32_t>(i);
    // Returned even if an idle slot was seen before, so a repeated sound restarts on its own slot
    // and does not fill up the others.
    if (SoundNumbers[i] == number) return slot;
    if (SoundChannels[i] && SoundChannels[i]->Playing()) {
      const int32_t n = SoundNumbers[i];
      if (_ValidNumber(n) && limit >= Sounds[n]->Priority) {
        // The bar drops to the lowest priority found so far. Equal priorities pass too, so the
        // last of them is chosen.
        limit = Sounds[n]->Priority;
        best = slot;
      }
    } else {
      idle = slot;
    }
  }
  return idle >= 0 ? idle : best;
}

Ref<TChannel> TSoundManager::PlaySoundNumber(int32_t number) {
  const int32_t slot = GetBestChannelForSound(number);
  // Covers invalid numbers as well, so the access below stays in range.
  if (slot < 0) return nullptr;
  return _StartOn(slot, number, Sounds[number]->Sound);
}

Ref<TChannel> TSoundManager::PlayLoopedSound(int32_t number, TObject* owner) {
  if (!_ValidNumber(number) || !Sounds[number]->LoopedSound) return nullptr;
  // Set before a slot is found and even if there is none. The latest caller becomes the owner, and
  // only that one can stop the loop.
  Sounds[number]->LoopedOwner = owner;
  const int32_t slot = GetBestChannelForSound(number);
  if (slot < 0) return nullptr;
  const Ref<TChannel>& held = SoundChannels[slot];
  // Already playing under this number, so it is left alone; a caller may ask again every frame
  // without restarting the sound.
  if (SoundNumbers[slot] == number && held && held->Playing()) return held;
  return _StartOn(slot, number, Sounds[number]->LoopedSound);
}

void TSoundManager::StopLoopedSound(int32_t number, TObject* owner) {
  // A former owner, replaced by a later PlayLoopedSound, must not silence the new owner's loop.
  if (!_ValidNumber(number) || Sounds[number]->LoopedOwner.Get() != owner) return;
  for (size_t i = 0; i < SoundChannels.size(); ++i) {
    if (SoundNumbers[i] != number) continue;
    // Cleared so that the slot is no longer taken for this sound's own; the fresh channel then
    // counts as idle.
    SoundNumbers[i] = -1;
    _ReplaceSoundChannel(static_cast<int32_t>(i));
  }
}

Ref<TSound> TSoundManager::CacheMusic(const std::string& name) {
  // Music always uses the looping sound, so a track repeats without being started again.
  return TRessourceManager::Create()->GetSound("Music/" + name, 1);
}

// Switches to the track, pausing all others, and plays it on the channel that already has it or
// else on the one unused for longest. With restart false, a track still on its channel goes on
// from where it was paused. An empty name stops the music.
void TSoundManager::_PlayMusicFile(const std::string& name, bool restart) {
  if (name.empty()) {
    StopMusic();
    LastActiveMusicChannel = -1;
    MusicIsPlaying = 0;
    return;
  }
  const Ref<TSound> sound = CacheMusic(name);
  // Tracks are compared in upper case, so another spelling of the same name does not take a second
  // channel.
  const std::string key = Upper(name);
  int32_t lru = 0;
  bool found = false;
  const int32_t count = static_cast<int32_t>(MusicChannels.size());
  for (int32_t i = 0; i < count; ++i) {
    if (MusicFiles[i] != key) {
      _PauseMusicChannel(i);
      // The highest counter is the channel unused for longest; on a tie the lower index stays.
      if (MusicCounters[lru] < MusicCounters[i]) lru = i;
      continue;
    }
    found = true;
    if (!sound) {
      _PauseMusicChannel(i);
      LastActiveMusicChannel = -1;
      MusicIsPlaying = 0;
      continue;
    }
    if (TChannel* channel = _MusicChannel(i)) {
      if (restart) channel->Play(sound);
      channel->SetPaused(false);
    }
    LastActiveMusicChannel = i;
    MusicIsPlaying = 1;
  }
  if (!found) {
    if (!sound) {
      LastActiveMusicChannel = -1;
      MusicIsPlaying = 0;
    } else {
      // From here on the channel belongs to the new track, and a request for the one it held
      // starts that one afresh.
      MusicFiles[lru] = key;
      if (TChannel* channel = _MusicChannel(lru)) {
        channel->Play(sound);
        channel->SetPaused(false);
      }
      LastActiveMusicChannel = lru;
      MusicIsPlaying = 1;
    }
  }
  const bool active = LastActiveMusicChannel >= 0 && LastActiveMusicChannel < count;
  // Only channels used more recently than the chosen one, or equally so, grow older. With three
  // channels the counters start at 0, 0, 0; a first track gives 0, 1, 1, a second 1, 0, 2 and a
  // third 2, 1, 0. The limit is read before the loop sets that counter to 0, and is 64 bits wide
  // so that adding 1 cannot overflow.
  const int64_t limit =
      active ? int64_t{MusicCounters[LastActiveMusicChannel]} + 1 : std::numeric_limits<int32_t>::max();
  for (int32_t i = 0; i < count; ++i) {
    if (active && i == LastActiveMusicChannel) MusicCounters[i] = 0;
    else if (MusicCounters[i] < limit) ++MusicCounters[i];
  }
}

void TSoundManager::PlayMusicFile(const std::string& name) { _PlayMusicFile(name, true); }

// Unlike PlayMusicFile, asking again for the current track lets it play on, unless alwaysrestart
// is set.
void TSoundManager::SetMusicFile(const std::string& name) { _PlayMusicFile(name, alwaysrestart != 0); }

void TSoundManager::ResumeMusic() {
  // The index is -1 after an empty name or a failed load, and then there is nothing to resume.
  if (LastActiveMusicChannel < 0 || LastActiveMusicChannel >= static_cast<int32_t>(MusicChannels.size())) return;
  if (const Ref<TChannel>& channel = MusicChannels[LastActiveMusicChannel]) channel->SetPaused(false);
}

bool TSoundManager::SoundPlaying() {
  return std::any_of(SoundChannels.begin(), SoundChannels.end(),
                     [](const Ref<TChannel>& c) { return c && c->Playing(); });
}

bool TSoundManager::MusicPlaying() {
  if (!MusicIsPlaying) return false;
  if (LastActiveMusicChannel < 0 || LastActiveMusicChannel >= static_cast<int32_t>(MusicChannels.size())) return false;
  const Ref<TChannel>& channel = MusicChannels[LastActiveMusicChannel];
  // The flag alone is not enough: the channel may be null if it could not be allocated, or may not
  // be playing.
  return channel && channel->Playing();
}

std::string TSoundManager::GetCurrentMusic() {
  if (!MusicIsPlaying) return "";
  if (LastActiveMusicChannel < 0 || LastActiveMusicChannel >= static_cast<int32_t>(MusicFiles.size())) return "";
  // The stored key, so the name comes back in upper case: "Forest.ogg" as "FOREST.OGG".
  return MusicFiles[LastActiveMusicChannel];
}

void TSoundManager::_Shutdown() {
  // Leaves new sound channels and paused music behind, so both sets must still be stopped and
  // released below.
  StopAll();
  for (std::vector<Ref<TChannel>>* channels : {&SoundChannels, &MusicChannels}) {
    for (Ref<TChannel>& channel : *channels) {
      if (channel) channel->Stop();
      channel = nullptr;
    }
  }
}

// Also turns away the -1 of slots without a number, so SoundNumbers can be tested with it
// directly.
bool TSoundManager::_ValidNumber(int32_t number) const {
  return number >= 0 && number < static_cast<int32_t>(Sounds.size());
}

Ref<TChannel> TSoundManager::_NewSoundChannel(int32_t i) {
  Ref<TChannel> channel = TChannel::Allocate();
  if (!channel) {
    LogLine("TSoundManager :: ERROR: cannot allocate sound channel #" + IntToText(i));
    return nullptr;
  }
  channel->SetVolume(SoundVolume);
  return channel;
}

void TSoundManager::_ReplaceSoundChannel(int32_t i) {
  if (SoundChannels[i]) SoundChannels[i]->Stop();
  // Let go before the new one is allocated, so the manager does not hold two channels for one
  // slot.
  SoundChannels[i] = nullptr;
  SoundChannels[i] = _NewSoundChannel(i);
}

// Allocates on first need and again after an earlier failure. The pointer is only lent;
// MusicChannels keeps the channel.
TChannel* TSoundManager::_MusicChannel(int32_t i) {
  if (!MusicChannels[i]) {
    MusicChannels[i] = TChannel::Allocate();
    if (!MusicChannels[i]) {
      LogLine("TSoundManager :: ERROR: cannot allocate music channel #" + IntToText(i));
      return nullptr;
    }
    MusicChannels[i]->SetVolume(MusicVolume);
  }
  return MusicChannels[i].Get();
}

void TSoundManager::_PauseMusicChannel(int32_t i) {
  if (MusicChannels[i]) MusicChannels[i]->SetPaused(true);
}

// Makes up for a channel that could not be allocated before. If that fails again, the slot keeps
// its old number. Otherwise the number is set together with the sound, as the choice of slots
// relies on the two agreeing.
Ref<TChannel> TSoundManager::_StartOn(int32_t i, int32_t number, const Ref<TSound>& sound) {
  if (!SoundChannels[i]) SoundChannels[i] = _NewSoundChannel(i);
  if (!SoundChannels[i]) return nullptr;
  SoundNumbers[i] = number;
  SoundChannels[i]->Play(sound);
  return SoundChannels[i];
}

}  // namespace mx
