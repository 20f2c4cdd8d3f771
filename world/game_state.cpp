#include "world/game_state.h"

#include <algorithm>
#include <limits>

#include "core/global_consts.h"
#include "platform/type_id.h"
#include "world/current_player.h"
#include "world/random.h"

namespace mx {

namespace {

constexpr int32_t INT_TOP = std::numeric_limits<int32_t>::max();

// Counts are bytes; a sum outside 0 to the limit stops at its end instead of wrapping, so a
// negative amount from a script cannot turn 2 lives into 255.
uint8_t ClampCount(int64_t v, int64_t limit) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, limit)); }

}  // namespace

Ref<TGameState> Gamestate;

void InitGameState() { Gamestate = New<TGameState>(); }

const TTypeId& TGameState::StaticType() {
  static const TTypeId& type = DefineType<TGameState>()
                                   .MX_FIELD(Score)
                                   .MX_FIELD(Lives)
                                   .MX_FIELD(Ammo)
                                   .MX_FIELD(NextLife)
                                   .MX_FIELD(Keys)
                                   .MX_FIELD(Drops)
                                   .MX_FIELD(MapOn)
                                   .MX_FIELD(Tokens)
                                   .MX_FIELD(OldTokens)
                                   .MX_FIELD(LevelDone)
                                   .MX_FIELD(GodMode)
                                   .MX_FIELD(TotalDeaths)
                                   .MX_FIELD(Deaths)
                                   .MX_FIELD(TotalSaves)
                                   .MX_FIELD(Saves)
                                   .MX_FIELD(GameTicks)
                                   .MX_FIELD(LevelTicks)
                                   .MX_FIELD(ActiveObjects)
                                   .MX_FIELD(ActionQueue)
                                   .MX_FIELD(_seed)
                                   .MX_METHOD(Random)
                                   .MX_METHOD(Rand)
                                   .MX_METHOD(MyRandom)
                                   .MX_METHOD(Free)
                                   .MX_METHOD(HasKey)
                                   .MX_METHOD(SetKeyState)
                                   .MX_METHOD(Init)
                                   .MX_METHOD(AddScore)
                                   .MX_METHOD(AddAmmo)
                                   .MX_METHOD(AddDrop)
                                   .MX_METHOD(AddLife)
                                   .MX_METHOD(LoseAmmo)
                                   .MX_METHOD(LoseLife);
  return type;
}

uint16_t TGameState::Random() { return NextRandom(_seed); }

int32_t TGameState::Rand(int32_t low, int32_t high) { return NextRand(_seed, low, high); }

int32_t TGameState::MyRandom(int32_t n) { return n > 0 ? Random() % n : 0; }

void TGameState::Free() { ActionQueue = New<TActionQueue>(); }

bool TGameState::HasKey(int32_t bit) const { return bit >= 0 && bit <= 7 && (Keys >> bit & 1) != 0; }

void TGameState::SetKeyState(int32_t bit, bool on) {
  if (bit < 0 || bit > 7) return;
  const uint8_t mask = static_cast<uint8_t>(1u << bit);
  Keys = on ? Keys | mask : Keys & ~mask;
}

void TGameState::Init(uint8_t skill) {
  GodMode = 0;
  Skill = skill;
  Score = 0;
  Drops = 0;
  Lives = GlobalConsts->DEF_LIVES;
  Ammo = GlobalConsts->DEF_AMMO;
  Keys = 0;
  Tokens = 0;
  OldTokens = 0;
  NextLife = GlobalConsts->DEF_NEXT_LIFE_SCORE;
  GameTicks = 0;
  LevelTicks = 0;
  if (NoLives) Lives = 0;
  _seed = 1;
}

// The score stops at the ends of its range, and the life threshold stops doubling at the top:
// wrapping would make it 0 or negative and the loop would hand out lives for ever. A threshold
// of 0 or less (from a save or a script) gives no lives.
void TGameState::AddScore(int32_t points) {
  Score = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{Score} + points, std::numeric_limits<int32_t>::min(), INT_TOP));
  while (NextLife > 0 && Score >= NextLife) {
    AddLife(1);
    if (NextLife == INT_TOP) break;
    NextLife = static_cast<int32_t>(std::min<int64_t>(int64_t{NextLife} * 2, INT_TOP));
  }
}

void TGameState::AddAmmo(int32_t n) { Ammo = ClampCount(int64_t{Ammo} + n, GlobalConsts->MAX_AMMO); }

// Drops count in 8 bits. A step of 0 drops per life would never end, so it gives none.
bool TGameState::AddDrop(int32_t n) {
  Drops = static_cast<uint8_t>(Drops + n);
  const uint8_t perLife = GlobalConsts->DEF_NEXT_LIFE_DROPS;
  bool gotLife = false;
  while (perLife > 0 && Drops >= perLife) {
    Drops -= perLife;
    AddLife(1);
    gotLife = true;
  }
  return gotLife;
}

// Without a current player the life is still counted, only the sound is missing.
void TGameState::AddLife(int32_t n) {
  if (n == 0) return;
  if (TCurrentPlayer* player = CurrentPlayer()) player->PlayLifeSound();
  if (!NoLives) Lives = ClampCount(int64_t{Lives} + n, GlobalConsts->MAX_LIVES);
}

void TGameState::LoseAmmo(int32_t n) { Ammo = ClampCount(int64_t{Ammo} - n, 255); }

void TGameState::LoseLife(int32_t n) { Lives = ClampCount(int64_t{Lives} - n, 255); }

}  // namespace mx
