#pragma once
// What the player chooses: graphics, frame limit, sound, key and joystick bindings, language,
// and what the command line asked for. Kept in "zolt.ini" in the user folder. The main program
// makes the one instance and hands it to everything that needs it; it is not a global.
#include <cstdint>
#include <string>

#include "core/language.h"
#include "platform/object.h"

namespace mx {

// The program's run modes, chosen on the command line.
enum RunMode : int32_t {
  RUNMODE_GAME = 0,
  RUNMODE_MAPEDIT = 1,
  RUNMODE_TILEEDIT = 2,
  RUNMODE_TEXTVIEW = 3,
  RUNMODE_LUA = 4,
  RUNMODE_TYPEINFO = 5,
};

constexpr const char* SETTINGS_FILE = "zolt.ini";
constexpr int32_t KEY_BINDING_COUNT = 16;
constexpr int32_t BUTTON_BINDING_COUNT = 20;

class TSettings : public TObject {
  MX_TYPE(TSettings, TObject)

public:
  std::string DriverName;
  int32_t Width = 0, Height = 0, Bits = 0, Hz = 0;
  int32_t Windowed = 0;
  int32_t MaxFrames = 0;  // -1: no frame limit
  int32_t IntScale = 0, KeepRatio = 0;
  float MusicVol = 0, SoundVol = 0;
  int32_t SoundChannels = 0, MusicChannels = 0;

  // Platform key codes 1 to 255, 0 for none.
  int32_t UpKey = 0, DownKey = 0, LeftKey = 0, RightKey = 0, JumpKey = 0, PogoKey = 0, FireKey = 0, StatusKey = 0;
  int32_t UpKey2 = 0, DownKey2 = 0, LeftKey2 = 0, RightKey2 = 0, JumpKey2 = 0, PogoKey2 = 0, FireKey2 = 0,
          StatusKey2 = 0;
  // Joystick things 1 to 40, 0 for none.
  int32_t UpButton = 0, DownButton = 0, LeftButton = 0, RightButton = 0, JumpButton = 0, PogoButton = 0,
          FireButton = 0, StatusButton = 0, SelectButton = 0, AbortButton = 0;
  int32_t UpButton2 = 0, DownButton2 = 0, LeftButton2 = 0, RightButton2 = 0, JumpButton2 = 0, PogoButton2 = 0,
          FireButton2 = 0, StatusButton2 = 0, SelectButton2 = 0, AbortButton2 = 0;

  uint8_t JoyEnabled = 0;
  float JoyDeadzone = 0;
  int32_t JoyButtons = 0, JoyAxis = 0;
  std::string JoyDriver;
  uint8_t HudEnabled = 0;
  uint8_t RecordDemo = 0;
  int32_t xmasmode = 0;
  int32_t Mode = RUNMODE_GAME;
  int32_t skipintro = 0;
  std::string textfile;
  std::string levelname;  // kept only; nothing reads it
  std::string LanguageFile;
  Ref<TLanguage> Language;  // the texts of LanguageFile over the game's default language

  // "zolt.ini" from the user folder (every value its default when the file is missing), the
  // command line over it, then the language.
  void LoadSettings();
  // A fresh Language: the game's default language, then the one named. LanguageFile stays.
  void LoadLanguage(const std::string& name);
  // Writes "zolt.ini" afresh; false when it could not be written, the old file then stays.
  bool SaveSettings() const;
  // The command line over the current values; ends the program for help, the mode list and
  // an unknown switch.
  void ParseParameters();
  // The window size: the virtual screen scaled towards Width and Height, by whole factors with
  // IntScale and by one factor for both sides with KeepRatio.
  void GetWindowedResolution(int32_t& width, int32_t& height) const;

  // 1 when the key code is bound at most once among the 16 key bindings. 0 ("none") counts
  // like any other code.
  int32_t KeyUnique(int32_t key) const;
  // The same among the 20 joystick bindings.
  int32_t ButtonUnique(int32_t thing) const;

  // The key bindings in their fixed order: the first of each action, then the second.
  static int32_t TSettings::* const KEY_FIELDS[KEY_BINDING_COUNT];
  static int32_t TSettings::* const BUTTON_FIELDS[BUTTON_BINDING_COUNT];
};

// "Graphics modes available (WIDTH, HEIGHT, BPP, HZ):" and one line per mode, to standard output.
void ListGraphicsModes();
void PrintCommandLineHelp();
// The program file's name without folder and extension, in upper case.
std::string GetExeName();

}  // namespace mx
