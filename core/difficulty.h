#pragma once
// One difficulty of a game: its skill bit, menu texts, lock and rules of play. The game state
// extends it, so the rules travel with every save game; the fields go into save files by name
// and kind, which is why the flags are bytes and never bool.
#include <cstdint>
#include <string>

#include "platform/object.h"

namespace mx {

class TDifficulty : public TObject {
  MX_TYPE(TDifficulty, TObject)

public:
  int32_t DifficultyNumber = 0;
  uint8_t Skill = 0;
  std::string Name;
  std::string MenuEntry;
  std::string Info;
  uint8_t Locked = 0;
  std::string LockedInfo;
  uint8_t Speedrun = 0;
  uint8_t NoLives = 0;
  uint8_t IngameSavingAllowed = 1;
  uint8_t WorldmapSavingAllowed = 1;
  uint8_t CheatsAllowed = 1;
  uint8_t QuicksaveAllowed = 1;

  // Takes over the thirteen fields of another record and nothing else, so a game state keeps
  // its own counters when it turns into the chosen difficulty. None changes nothing.
  void CopyFrom(const TDifficulty* other);
};

}  // namespace mx
