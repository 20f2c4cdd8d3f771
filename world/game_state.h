#pragma once
// The state of one running game that outlives its levels: score, lives, ammunition, keys and
// counters, the rules of the chosen difficulty, its own random generator and the action queue.
// Save games and demos store it by field name and kind, so the fields keep their order and
// their widths (bytes are uint8_t, never bool).
#include <cstdint>

#include "core/difficulty.h"
#include "world/action_queue.h"

namespace mx {

class TGameState : public TDifficulty {
  MX_TYPE(TGameState, TDifficulty)

public:
  int32_t Score = 0;
  uint8_t Lives = 0;
  uint8_t Ammo = 0;
  int32_t NextLife = 0;
  uint8_t Keys = 0;
  uint8_t Drops = 0;
  // The current level; -1 the world map, -2 a level loaded by file name.
  int32_t MapOn = 0;
  int32_t Tokens = 0;
  int32_t OldTokens = 0;
  uint8_t LevelDone = 0;
  int32_t GodMode = 0;
  int32_t TotalDeaths = 0;
  int32_t Deaths = 0;
  int32_t TotalSaves = 0;
  int32_t Saves = 0;
  int32_t GameTicks = 0;
  int32_t LevelTicks = 0;
  int32_t ActiveObjects = 0;
  Ref<TActionQueue> ActionQueue = New<TActionQueue>();
  int32_t _seed = 1;

  uint16_t Random();
  int32_t Rand(int32_t low, int32_t high);
  // 0 for n of 0 or less, without stepping the generator.
  int32_t MyRandom(int32_t n);
  // Drops the pending commands.
  void Free();
  bool HasKey(int32_t bit) const;
  void SetKeyState(int32_t bit, bool on);
  // A new game of the given skill; deaths, saves, MapOn and LevelDone are the session's.
  void Init(uint8_t skill);
  void AddScore(int32_t points);
  void AddAmmo(int32_t n);
  // Whether the drops made up at least one life.
  bool AddDrop(int32_t n);
  void AddLife(int32_t n);
  void LoseAmmo(int32_t n);
  void LoseLife(int32_t n);
};

// The one game state; loading a game, a demo or the high-score screen replaces it.
extern Ref<TGameState> Gamestate;

// Creates the game state at start-up, after the core units.
void InitGameState();

}  // namespace mx
