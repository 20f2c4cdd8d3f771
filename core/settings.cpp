/*
 * Describes the settings class to the type registry, checks key and button bindings for double
 * use, loads the language texts and works out the picture size for a window. The two binding
 * tables let the checks loop over fields that are otherwise separate members. The language and
 * size methods read GlobalConsts, which must be set up before they are called.
 */
#include "core/settings.h"

#include <algorithm>

#include "core/global_consts.h"
#include "platform/type_id.h"

namespace mx {

using S = TSettings;

// The static reference makes the registration chain run once, on the first call; later calls
// return the same type.
const TTypeId& S::StaticType() {
  static const TTypeId& type = DefineType<S>()
                                   .MX_FIELD(DriverName)
                                   .MX_FIELD(Width)
                                   .MX_FIELD(Height)
                                   .MX_FIELD(Bits)
                                   .MX_FIELD(Hz)
                                   .MX_FIELD(Windowed)
                                   .MX_FIELD(MaxFrames)
                                   .MX_FIELD(IntScale)
                                   .MX_FIELD(KeepRatio)
                                   .MX_FIELD(MusicVol)
                                   .MX_FIELD(SoundVol)
                                   .MX_FIELD(SoundChannels)
                                   .MX_FIELD(MusicChannels)
                                   .MX_FIELD(UpKey)
                                   .MX_FIELD(DownKey)
                                   .MX_FIELD(LeftKey)
                                   .MX_FIELD(RightKey)
                                   .MX_FIELD(JumpKey)
                                   .MX_FIELD(PogoKey)
                                   .MX_FIELD(FireKey)
                                   .MX_FIELD(StatusKey)
                                   .MX_FIELD(UpKey2)
                                   .MX_FIELD(DownKey2)
                                   .MX_FIELD(LeftKey2)
                                   .MX_FIELD(RightKey2)
                                   .MX_FIELD(JumpKey2)
                                   .MX_FIELD(PogoKey2)
                                   .MX_FIELD(FireKey2)
                                   .MX_FIELD(StatusKey2)
                                   .MX_FIELD(UpButton)
                                   .MX_FIELD(DownButton)
                                   .MX_FIELD(LeftButton)
                                   .MX_FIELD(RightButton)
                                   .MX_FIELD(JumpButton)
                                   .MX_FIELD(PogoButton)
                                   .MX_FIELD(FireButton)
                                   .MX_FIELD(StatusButton)
                                   .MX_FIELD(SelectButton)
                                   .MX_FIELD(AbortButton)
                                   .MX_FIELD(UpButton2)
                                   .MX_FIELD(DownButton2)
                                   .MX_FIELD(LeftButton2)
                                   .MX_FIELD(RightButton2)
                                   .MX_FIELD(JumpButton2)
                                   .MX_FIELD(PogoButton2)
                                   .MX_FIELD(FireButton2)
                                   .MX_FIELD(StatusButton2)
                                   .MX_FIELD(SelectButton2)
                                   .MX_FIELD(AbortButton2)
                                   .MX_FIELD(JoyEnabled)
                                   .MX_FIELD(JoyDeadzone)
                                   .MX_FIELD(JoyButtons)
                                   .MX_FIELD(JoyAxis)
                                   .MX_FIELD(JoyDriver)
                                   .MX_FIELD(HudEnabled)
                                   .MX_FIELD(RecordDemo)
                                   .MX_FIELD(xmasmode)
                                   .MX_FIELD(Mode)
                                   .MX_FIELD(skipintro)
                                   .MX_FIELD(textfile)
                                   .MX_FIELD(levelname)
                                   .MX_FIELD(LanguageFile)
                                   .Field("Language", &S::Language, "TLanguage")
                                   .MX_METHOD(KeyUnique)
                                   .MX_METHOD(ButtonUnique)
                                   .MX_METHOD(LoadSettings)
                                   .MX_METHOD(LoadLanguage)
                                   .MX_METHOD(SaveSettings)
                                   .MX_METHOD(ParseParameters)
                                   .MX_METHOD(GetWindowedResolution);
  return type;
}

// Member pointers in two sets, the eight main keys and then their alternatives. Too many entries
// for KEY_BINDING_COUNT do not compile, but too few leave null pointers at the end that KeyUnique
// would follow, so the count and the list must change together.
int32_t S::* const S::KEY_FIELDS[KEY_BINDING_COUNT] = {
    &S::UpKey,  &S::DownKey,  &S::LeftKey,  &S::RightKey,  &S::JumpKey,  &S::PogoKey,  &S::FireKey,  &S::StatusKey,
    &S::UpKey2, &S::DownKey2, &S::LeftKey2, &S::RightKey2, &S::JumpKey2, &S::PogoKey2, &S::FireKey2, &S::StatusKey2};

// Ten buttons per set, as Select and Abort have buttons but no entry among the keys. The size rule
// of the key table applies here too.
int32_t S::* const S::BUTTON_FIELDS[BUTTON_BINDING_COUNT] = {
    &S::UpButton,     &S::DownButton,    &S::LeftButton,    &S::RightButton,   &S::JumpButton,
    &S::PogoButton,   &S::FireButton,    &S::StatusButton,  &S::SelectButton,  &S::AbortButton,
    &S::UpButton2,    &S::DownButton2,   &S::LeftButton2,   &S::RightButton2,  &S::JumpButton2,
    &S::PogoButton2,  &S::FireButton2,   &S::StatusButton2, &S::SelectButton2, &S::AbortButton2};

// One match is allowed because the key asked about is normally stored in a binding already. A key
// held by JumpKey alone counts 1 and gives 1; held by FireKey2 as well it counts 2 and gives 0. A
// key bound nowhere also gives 1.
int32_t S::KeyUnique(int32_t key) const {
  return std::count_if(std::begin(KEY_FIELDS), std::end(KEY_FIELDS), [&](auto f) { return this->*f == key; }) <= 1;
}

// Same rule as KeyUnique, over the buttons alone; a button is not compared with the keys.
int32_t S::ButtonUnique(int32_t thing) const {
  return std::count_if(std::begin(BUTTON_FIELDS), std::end(BUTTON_FIELDS),
                       [&](auto f) { return this->*f == thing; }) <= 1;
}

// Starts from a new object so that nothing of the previous language remains. The default language
// is loaded first and the chosen one on top of it, so this order matters.
void S::LoadLanguage(const std::string& name) {
  Language = New<TLanguage>();
  Language->LoadLanguage(GlobalConsts->DEF_LANGUAGE, 0);
  Language->LoadLanguage(name, 1);
}

// Scales the base picture to the window and returns the result through both references. For a base
// of 320 x 200 and a window of 1000 x 500, whole factors are 3 and 2, giving 960 x 400, or 640 x
// 400 with KeepRatio. KeepRatio without IntScale takes the smaller factor 500 / 200 and gives 800
// x 500.
void S::GetWindowedResolution(int32_t& width, int32_t& height) const {
  // Each factor is kept as a fraction (num / den): in floating point, Width / GR_WIDTH times
  // GR_WIDTH comes back a pixel short for sizes such as 999.
  const int64_t grWidth = GlobalConsts->GR_WIDTH, grHeight = GlobalConsts->GR_HEIGHT;
  int64_t numX = Width, denX = grWidth, numY = Height, denY = grHeight;
  // A factor below 1 would truncate to 0, so whole factors apply only when both reach 1.
  if (IntScale && numX / denX != 0 && numY / denY != 0) {
    // The numerators must be divided before the denominators become 1; afterwards numX and numY
    // hold the whole factors themselves.
    numX /= denX;
    numY /= denY;
    denX = denY = 1;
  }
  if (KeepRatio) {
    // Compares numX / denX with numY / denY by cross-multiplying, which avoids rounding; the
    // smaller factor is then copied to the other axis so that the picture fits both ways.
    if (numX * denY < numY * denX) {
      numY = numX;
      denY = denX;
    } else {
      numX = numY;
      denX = denY;
    }
  }
  // Multiplying before dividing keeps the precision: with neither option set, the base size
  // cancels out and the result is exactly Width and Height. The 64-bit operands leave room for the
  // products.
  width = static_cast<int32_t>(grWidth * numX / denX);
  height = static_cast<int32_t>(grHeight * numY / denY);
}

}  // namespace mx
