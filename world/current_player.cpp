/*
 * Keeps the one pointer to the current player and clears it when that player is destroyed.
 */
#include "world/current_player.h"

namespace mx {

namespace {
TCurrentPlayer* Current = nullptr;
}  // namespace

TCurrentPlayer::~TCurrentPlayer() {
  if (Current == this) Current = nullptr;
}

TCurrentPlayer* CurrentPlayer() { return Current; }

void SetCurrentPlayer(TCurrentPlayer* player) { Current = player; }

}  // namespace mx
