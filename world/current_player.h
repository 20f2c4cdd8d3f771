#pragma once
// The player the game steers (the hero of a level or the world-map walker) as the camera and
// the game state see it. The player class implements this face and the game session makes its
// player current; while there is none, both leave out what needs a player.
#include <cstdint>

namespace mx {

// Read afresh for every use, since the player moves every tick.
struct TPlayerPlace {
  int32_t PosXPixel = 0;  // GetPosX: the whole-pixel centre
  int32_t PosYPixel = 0;  // GetPosY: the whole-pixel foot row
  int32_t X = 0;          // the foot pixel
  int32_t Y = 0;
  float PosX = 0;         // the exact position and speed, in pixels and pixels per tick
  float PosY = 0;
  float VelX = 0;
  float VelY = 0;
  int32_t BlockY = 0;     // height of the collision box
};

class TCurrentPlayer {
public:
  TCurrentPlayer() = default;
  TCurrentPlayer(const TCurrentPlayer&) = default;
  TCurrentPlayer& operator=(const TCurrentPlayer&) = default;
  // A player that goes away stops being current.
  virtual ~TCurrentPlayer();

  virtual TPlayerPlace Place() const = 0;
  // The extra-life sound (GetLifeSound) as a bonus sound of priority 255.
  virtual void PlayLifeSound() = 0;
};

// Not owning: the game session owns the player and names it here.
TCurrentPlayer* CurrentPlayer();
void SetCurrentPlayer(TCurrentPlayer* player);

}  // namespace mx
