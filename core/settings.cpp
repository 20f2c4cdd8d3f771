#include "core/settings.h"

#include <algorithm>
#include <cmath>

#include "core/global_consts.h"

namespace mx {

using S = TSettings;

int32_t S::* const S::KEY_FIELDS[KEY_BINDING_COUNT] = {
    &S::UpKey,  &S::DownKey,  &S::LeftKey,  &S::RightKey,  &S::JumpKey,  &S::PogoKey,  &S::FireKey,  &S::StatusKey,
    &S::UpKey2, &S::DownKey2, &S::LeftKey2, &S::RightKey2, &S::JumpKey2, &S::PogoKey2, &S::FireKey2, &S::StatusKey2};

int32_t S::* const S::BUTTON_FIELDS[BUTTON_BINDING_COUNT] = {
    &S::UpButton,     &S::DownButton,    &S::LeftButton,    &S::RightButton,   &S::JumpButton,
    &S::PogoButton,   &S::FireButton,    &S::StatusButton,  &S::SelectButton,  &S::AbortButton,
    &S::UpButton2,    &S::DownButton2,   &S::LeftButton2,   &S::RightButton2,  &S::JumpButton2,
    &S::PogoButton2,  &S::FireButton2,   &S::StatusButton2, &S::SelectButton2, &S::AbortButton2};

int32_t S::KeyUnique(int32_t key) const {
  return std::count_if(std::begin(KEY_FIELDS), std::end(KEY_FIELDS), [&](auto f) { return this->*f == key; }) <= 1;
}

int32_t S::ButtonUnique(int32_t thing) const {
  return std::count_if(std::begin(BUTTON_FIELDS), std::end(BUTTON_FIELDS),
                       [&](auto f) { return this->*f == thing; }) <= 1;
}

void S::GetWindowedResolution(int32_t& width, int32_t& height) const {
  const double grWidth = GlobalConsts->GR_WIDTH, grHeight = GlobalConsts->GR_HEIGHT;
  double fx = Width / grWidth, fy = Height / grHeight;
  // A factor below 1 would truncate to 0, so whole factors apply only when both reach 1.
  if (IntScale && std::trunc(fx) != 0 && std::trunc(fy) != 0) {
    fx = std::trunc(fx);
    fy = std::trunc(fy);
  }
  if (KeepRatio) fx = fy = std::min(fx, fy);
  width = static_cast<int32_t>(grWidth * fx);
  height = static_cast<int32_t>(grHeight * fy);
}

}  // namespace mx
