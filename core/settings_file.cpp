/*
 * Moves the settings between their fields and the ini file in the user folder. Loading reads each
 * value with a default, corrects some that later code could not work with, lets the command line
 * override the result and loads the language last. Two tables tie the binding names to pairs of
 * member pointers, and both reading and writing run over them, so the names on the two sides stay
 * the same. Saving writes the current fields, so a size or language given on the command line is
 * stored as well.
 */
#include <algorithm>
#include <span>

#include "core/global_consts.h"
#include "core/ini_parser.h"
#include "core/joystick.h"
#include "core/path_manager.h"
#include "core/settings.h"

namespace mx {

namespace {

using S = TSettings;

constexpr const char* DEFAULT_DRIVER = "D3D7";
constexpr float DEFAULT_JOY_DEADZONE = 0.125f;
// The highest key code accepted from the file; 0 passes too and means no key.
constexpr int32_t KEY_CODE_LIMIT = 255;

// One action's two bindings with their defaults; the second key's name has "2" appended.
struct TBinding {
  const char* Name;
  // Member pointers instead of addresses, so one constant table serves whichever TSettings object
  // is being read or written.
  int32_t S::*First;
  int32_t S::*Second;
  int32_t Default1, Default2;
};

// The names double as ini keys: jump is stored as "jump" and "jump2". After a renaming, the
// entries in existing files would no longer be found and the defaults would apply.
constexpr TBinding KEY_BINDINGS[] = {
    {"up", &S::UpKey, &S::UpKey2, 38, 0},           {"down", &S::DownKey, &S::DownKey2, 40, 0},
    {"left", &S::LeftKey, &S::LeftKey2, 37, 0},     {"right", &S::RightKey, &S::RightKey2, 39, 0},
    {"jump", &S::JumpKey, &S::JumpKey2, 162, 163},  {"pogo", &S::PogoKey, &S::PogoKey2, 164, 165},
    {"fire", &S::FireKey, &S::FireKey2, 32, 0},     {"status", &S::StatusKey, &S::StatusKey2, 13, 0},
};

// Jump and select share the default 25, pogo and abort the default 26. One button bound to two
// actions is therefore a normal state, and loading does not reject it.
constexpr TBinding BUTTON_BINDINGS[] = {
    {"up", &S::UpButton, &S::UpButton2, 4, 0},
    {"down", &S::DownButton, &S::DownButton2, 3, 0},
    {"left", &S::LeftButton, &S::LeftButton2, 2, 0},
    {"right", &S::RightButton, &S::RightButton2, 1, 0},
    {"jump", &S::JumpButton, &S::JumpButton2, 25, 0},
    {"pogo", &S::PogoButton, &S::PogoButton2, 26, 0},
    {"fire", &S::FireButton, &S::FireButton2, 27, 0},
    {"status", &S::StatusButton, &S::StatusButton2, 0, 0},
    {"select", &S::SelectButton, &S::SelectButton2, 25, 0},
    {"abort", &S::AbortButton, &S::AbortButton2, 26, 0},
};

// Bindings index the key states and the name tables later, so a code beyond them from a
// hand-edited file gives the binding's default instead.
int32_t ReadCode(TIniParser& ini, const char* section, const std::string& key, int32_t def, int32_t limit) {
  const int32_t v = ini.GetInt(section, key, def);
  // With limit 255, an entry "jump" of 300 or -1 gives its default 162, while 0 is kept as "none".
  return v >= 0 && v <= limit ? v : def;
}

// All first bindings, then all second ones.
void ReadBindings(TIniParser& ini, S& s, const char* section, std::span<const TBinding> table, int32_t limit) {
  for (const TBinding& b : table) s.*b.First = ReadCode(ini, section, b.Name, b.Default1, limit);
  for (const TBinding& b : table) s.*b.Second = ReadCode(ini, section, std::string(b.Name) + "2", b.Default2, limit);
}

// Has to build the second name exactly as ReadBindings does, by appending "2"; otherwise second
// bindings would return to their defaults at the next load.
void WriteBindings(TIniParser& ini, const S& s, const char* section, std::span<const TBinding> table) {
  for (const TBinding& b : table) {
    ini.SetInt(section, b.Name, s.*b.First);
    ini.SetInt(section, std::string(b.Name) + "2", s.*b.Second);
  }
}

// Keeps the low eight bits of an ini value: 256 becomes 0 and so reads as off, -1 becomes 255.
uint8_t LowByte(int32_t v) { return static_cast<uint8_t>(v); }

}  // namespace

void TSettings::LoadSettings() {
  // GlobalConsts has to exist before the settings are loaded, as most defaults come from it.
  const TGlobalConsts& c = *GlobalConsts;
  TIniParser ini;
  ini.LoadIniFile(PathManager.GetUserPath(SETTINGS_FILE), 1);

  DriverName = ini.GetString("graphics", "driver", DEFAULT_DRIVER);
  // A size of 0 or less would make every start fail until the file is edited by hand.
  Width = ini.GetInt("graphics", "width", c.DEF_GWIDTH);
  if (Width <= 0) Width = c.DEF_GWIDTH;
  Height = ini.GetInt("graphics", "height", c.DEF_GHEIGHT);
  if (Height <= 0) Height = c.DEF_GHEIGHT;
  Bits = ini.GetInt("graphics", "bpp", c.DEF_GBITS);
  Hz = ini.GetInt("graphics", "hz", c.DEF_GHERTZ);
  Windowed = ini.GetInt("graphics", "windowed", c.DEF_WINDOWED);
  // The renderer divides by the limit; -1 alone means "no limit".
  MaxFrames = ini.GetInt("graphics", "max_fps", c.DEF_MAXFPS);
  if (MaxFrames <= 0 && MaxFrames != -1) MaxFrames = c.DEF_MAXFPS;
  IntScale = ini.GetInt("graphics", "integer scaling", c.DEF_INTSCALE);
  KeepRatio = ini.GetInt("graphics", "keep aspect ratio", c.DEF_KEEPRATIO);

  ReadBindings(ini, *this, "controls", KEY_BINDINGS, KEY_CODE_LIMIT);
  ReadBindings(ini, *this, "joystick", BUTTON_BINDINGS, JOY_LAST_THING);
  JoyEnabled = LowByte(ini.GetInt("joystick", "enabled", 1));
  JoyDeadzone = ini.GetFloat("joystick", "deadzone", DEFAULT_JOY_DEADZONE);
  JoyDriver = ini.GetString("joystick", "name", "");
  JoyButtons = ini.GetInt("joystick", "buttons", 0);
  JoyAxis = ini.GetInt("joystick", "axis", 0);

  MusicVol = ini.GetFloat("sound", "music_volume", c.DEF_MUSICVOL);
  SoundVol = ini.GetFloat("sound", "sound_volume", c.DEF_SOUNDVOL);
  // At least one channel of each kind: 0 or a negative number becomes 1, not the default as with
  // the sizes above.
  SoundChannels = std::max(1, ini.GetInt("sound", "sound_channels", c.DEF_SOUNDCHANNELS));
  MusicChannels = std::max(1, ini.GetInt("sound", "music_channels", c.DEF_MUSICCHANNELS));
  HudEnabled = LowByte(ini.GetInt("interface", "hud enabled", c.DEF_HUD_ENABLED));
  RecordDemo = LowByte(ini.GetInt("misc", "record demo", c.DEF_RECORD_DEMO));
  LanguageFile = ini.GetString("language", "name", c.DEF_LANGUAGE);

  // The order matters. Parsed before the file values are read, the switches would be overwritten;
  // parsed after the language is loaded, a "lang" switch would change LanguageFile too late to
  // have an effect.
  ParseParameters();
  LoadLanguage(LanguageFile);
}

bool TSettings::SaveSettings() const {
  // A fresh parser: keys the program does not know are dropped, and the frame limit is left
  // out so that every start takes the game's default again.
  TIniParser ini;
  ini.Init();
  ini.SetString("graphics", "driver", DriverName);
  ini.SetInt("graphics", "width", Width);
  ini.SetInt("graphics", "height", Height);
  ini.SetInt("graphics", "bpp", Bits);
  ini.SetInt("graphics", "hz", Hz);
  ini.SetInt("graphics", "windowed", Windowed);
  ini.SetInt("graphics", "integer scaling", IntScale);
  ini.SetInt("graphics", "keep aspect ratio", KeepRatio);
  WriteBindings(ini, *this, "controls", KEY_BINDINGS);
  WriteBindings(ini, *this, "joystick", BUTTON_BINDINGS);
  ini.SetInt("joystick", "enabled", JoyEnabled);
  ini.SetFloat("joystick", "deadzone", JoyDeadzone);
  ini.SetString("joystick", "name", JoyDriver);
  ini.SetInt("joystick", "buttons", JoyButtons);
  ini.SetInt("joystick", "axis", JoyAxis);
  ini.SetFloat("sound", "music_volume", MusicVol);
  ini.SetFloat("sound", "sound_volume", SoundVol);
  ini.SetInt("sound", "sound_channels", SoundChannels);
  ini.SetInt("sound", "music_channels", MusicChannels);
  ini.SetInt("interface", "hud enabled", HudEnabled);
  ini.SetInt("misc", "record demo", RecordDemo);
  ini.SetString("language", "name", LanguageFile);
  // Nothing reaches the disk before this call; up to here the values are held in the parser.
  return ini.SaveIniFile(PathManager.GetUserPath(SETTINGS_FILE));
}

}  // namespace mx
