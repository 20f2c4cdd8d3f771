#pragma once
// Auto-repeat of held keys for menus, dialogs and editors, counted in calls (one per frame).
#include <cstdint>

namespace mx {

// What every caller passes: a held key fires at once, after 20 frames, then every 4.
constexpr uint8_t KEY_REPEAT_DELAY = 20;
constexpr uint8_t KEY_REPEAT_STEP = 4;

// True on the first call while the key is down, again once it was held for delay calls, then
// every step calls. Each call advances the key's count, so two tests in one frame count twice.
bool KeyRepeatHit(int32_t key, uint8_t delay, uint8_t step);
// Forgets pending key hits, typed characters and held keys, and restarts every repeat count.
void ClearKeyHits();

}  // namespace mx
