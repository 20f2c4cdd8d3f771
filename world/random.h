#pragma once
// The engine's own linear congruential generator, shared by the game state and every level
// object, so that a demo replays the same on every build. The state is a signed 32-bit field of
// its owner (saved by name), stepped in unsigned 32-bit arithmetic.
#include <cstdint>

namespace mx {

// Steps the state and gives bits 16 to 30 of the new one: 0 to 32767.
uint16_t NextRandom(int32_t& seed);
// low to high, or 0 to low when high is 1 and low above 1 (a single bound). A range that holds
// no value (high below low) gives low; the state still steps, as for any other call.
int32_t NextRand(int32_t& seed, int32_t low, int32_t high);

}  // namespace mx
