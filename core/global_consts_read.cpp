#include <algorithm>
#include <cmath>

#include "core/global_consts.h"
#include "platform/system.h"
#include "platform/text.h"

namespace mx {

namespace {

constexpr int32_t EGA_PALETTE[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                     0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                     0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
constexpr const char* HELP_FILE_NAMES[] = {"menu", "game", "story", "order", "about_pelk", "help"};
constexpr const char* HIGH_SCORE_NAMES[8] = {"Zolt", "Quenna", "Barlo", "Misk", "Tavi", "Orrel", "Fenn", "Pim"};
constexpr const char* DIFFICULTY_NAMES[] = {"Easy", "Medium", "Hard"};

std::string Indexed(const std::string& name, int32_t i) { return name + "[" + IntToText(i) + "]"; }

// C truncation toward zero, held inside the 32-bit range so that no conversion is undefined.
int32_t TruncInt(double v) {
  if (!(v > INT32_MIN)) return INT32_MIN;
  if (!(v < INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Start-up runs before the log is open, so warnings go to standard error.
class TConstsReader {
public:
  explicit TConstsReader(TIniParser& ini) : _Ini(ini) {}

  void Section(const char* name) { _Section = name; }
  // Each read takes the field's present value as its default.
  void Text(const std::string& key, std::string& field) const { field = _Ini.GetString(_Section, key, field); }
  void Int(const std::string& key, int32_t& field) const { field = _Ini.GetInt(_Section, key, field); }
  void Byte(const std::string& key, uint8_t& field) const {
    field = static_cast<uint8_t>(_Ini.GetInt(_Section, key, field));
  }
  void Float(const std::string& key, float& field) const { field = _Ini.GetFloat(_Section, key, field); }

  // Values that later code divides by or counts down with: below 1 the default stays.
  void Divisor(const std::string& key, int32_t& field) const {
    const int32_t def = field;
    Int(key, field);
    if (field < 1) field = _Refuse(key, "must be at least 1", def);
  }
  void Divisor(const std::string& key, uint8_t& field) const {
    const uint8_t def = field;
    Byte(key, field);
    if (field < 1) field = static_cast<uint8_t>(_Refuse(key, "must be between 1 and 255", def));
  }
  void Divisor(const std::string& key, float& field) const {
    const float def = field;
    Float(key, field);
    if (!std::isfinite(field) || field < 1.0f) {
      _Warn(key, "must be at least 1", FloatToText(def));
      field = def;
    }
  }

  // An integer cut to max, with a warning.
  int32_t Limited(const std::string& key, int32_t def, int32_t max) const {
    const int32_t v = _Ini.GetInt(_Section, key, def);
    return v <= max ? v : _Refuse(key, "is more than " + IntToText(max), max);
  }
  // The length of a table: negative counts as none.
  int32_t Count(const std::string& key, int32_t def) const {
    return std::max(0, Limited(key, def, TGlobalConsts::MAX_TABLE_COUNT));
  }

private:
  int32_t _Refuse(const std::string& key, const std::string& why, int32_t used) const {
    _Warn(key, why, IntToText(used));
    return used;
  }
  void _Warn(const std::string& key, const std::string& why, const std::string& used) const {
    StdErr("GlobalConsts WARNING: \"" + key + "\" = \"" + _Ini.GetIniValue(_Section, key, "") + "\" in [" +
           _Section + "] " + why + ", using " + used + " instead!\n");
  }

  TIniParser& _Ini;
  std::string _Section;
};

Ref<TDifficulty> DefaultDifficulty(int32_t i) {
  Ref<TDifficulty> d = New<TDifficulty>();
  d->DifficultyNumber = i;
  d->Skill = static_cast<uint8_t>(i < 8 ? 1 << i : 0);
  d->Name = i < 3 ? DIFFICULTY_NAMES[i] : "Skill " + IntToText(i);
  d->MenuEntry = "BEGIN " + Upper(d->Name) + " GAME";
  d->LockedInfo = "* LOCKED *";
  return d;
}

}  // namespace

void TGlobalConsts::_Read(TIniParser& ini) {
  TConstsReader r(ini);

  r.Section("game");
  r.Text("title", GAMETITLE);
  r.Text("title_image", TITLE_IMAGE);

  r.Section("editors");
  r.Byte("preload pics", EDIT_PRELOADPICS);
  r.Byte("optimize maps", EDIT_OPTIMIZEMAPS);
  r.Int("mapedit winheight", EDIT_MAPEDIT_WINHEIGHT);
  r.Int("mapedit winwidth", EDIT_MAPEDIT_WINWIDTH);
  r.Int("mouse wheel speed", EDIT_MOUSEWHEELSPEED);

  r.Section("language");
  r.Text("Default language", DEF_LANGUAGE);

  r.Section("graphics");
  r.Divisor("emulated width", GR_WIDTH);
  r.Divisor("emulated height", GR_HEIGHT);
  r.Int("default width", DEF_GWIDTH);
  r.Int("default height", DEF_GHEIGHT);
  r.Int("default color depth", DEF_GBITS);
  r.Int("default refresh rate", DEF_GHERTZ);
  r.Divisor("default framelimit", DEF_MAXFPS);
  r.Int("default start windowed", DEF_WINDOWED);
  r.Int("default integer scaling", DEF_INTSCALE);
  r.Int("default keep aspect ratio", DEF_KEEPRATIO);
  int32_t alphaBlend = 0;
  r.Int("alphablend", alphaBlend);
  DEF_BLEND = alphaBlend != 0 ? 3 : 1;

  r.Section("cheats");
  r.Int("debug key 0", DEBUG_KEY_0);
  r.Int("debug key 1", DEBUG_KEY_1);
  r.Int("debug key 2", DEBUG_KEY_2);
  r.Byte("debug keys", DEBUG_KEYS);

  r.Section("sound");
  r.Float("default music volume", DEF_MUSICVOL);
  r.Float("default sound volume", DEF_SOUNDVOL);
  r.Int("default music channels", DEF_MUSICCHANNELS);
  r.Int("default sound channels", DEF_SOUNDCHANNELS);
  r.Byte("always restart music", MUSIC_FORCE_RESTART);

  r.Section("gamestate");
  r.Byte("maximum ammo", MAX_AMMO);
  r.Byte("maximum lives", MAX_LIVES);
  r.Byte("default ammo", DEF_AMMO);
  r.Byte("default lives", DEF_LIVES);
  // The extra-life loops of the game state count down by these; 0 would never end.
  r.Divisor("default next life score", DEF_NEXT_LIFE_SCORE);
  r.Divisor("default next life drops", DEF_NEXT_LIFE_DROPS);

  r.Section("color table");
  ColorTable.assign(static_cast<size_t>(r.Count("colors", 16)), 0);
  for (int32_t i = 0; i < static_cast<int32_t>(ColorTable.size()); ++i) {
    ColorTable[i] = i < 16 ? EGA_PALETTE[i] : 0;
    r.Int("color" + IntToText(i), ColorTable[i]);
  }
  r.Int("border", BorderColor);

  r.Section("menus");
  r.Text("background image", MENU_BG_IMAGE);
  r.Int("window position x", MENU_POSX);
  r.Int("window position y", MENU_POSY);
  r.Int("window width", MENU_WIDTH);
  r.Int("window height", MENU_HEIGHT);
  r.Int("background color", MENU_BACKCOLOR);
  r.Int("text color", MENU_TEXTCOLOR1);
  r.Int("selected text color", MENU_TEXTCOLOR2);
  r.Byte("show version", MENU_SHOWVERSION);
  r.Text("music", MENU_MUSIC);
  r.Int("cheats allowed", MINICHEATS);
  MENU_MAXSAVES = r.Count("savegame slots", MENU_MAXSAVES);

  r.Section("collision info");
  r.Divisor("tile width", TILE_WIDTH);
  r.Divisor("tile height", TILE_HEIGHT);
  HALF_TILE_WIDTH = TILE_WIDTH / 2;
  HALF_TILE_HEIGHT = TILE_HEIGHT / 2;

  r.Section("windows");
  r.Int("border style", WIN_BORDERSTYLE);
  r.Int("border color1", WIN_COLOR1);
  r.Int("border color2", WIN_COLOR2);
  r.Int("border color3", WIN_COLOR3);
  r.Int("title color", WIN_TITLECOLOR);
  r.Byte("text shadow", WIN_TEXTSHADOW);
  r.Int("text color", WIN_TEXTCOLOR);
  r.Int("background color", WIN_BACKCOLOR);
  r.Text("window image", WIN_IMAGE);

  r.Section("message windows");
  r.Int("width", MW_WIDTH);
  r.Int("height", MW_HEIGHT);
  MW_X = TruncInt((GR_WIDTH - static_cast<float>(MW_WIDTH)) / 2.0f);
  MW_Y = TruncInt((GR_HEIGHT - static_cast<float>(MW_HEIGHT)) / 2.0f);
  r.Int("x", MW_X);
  r.Int("y", MW_Y);
  r.Int("image.x", MW_IMAGEX);
  r.Int("image.y", MW_IMAGEY);

  r.Section("text view");
  r.Int("background color", TXV_BACKCOLOR);
  r.Text("background image", TXV_BACKIMAGE);
  r.Int("default text color", TXV_TEXTCOLOR);
  r.Int("default margin left", TXV_MARGINLEFT);
  r.Int("default margin right", TXV_MARGINRIGHT);
  r.Int("default margin top", TXV_MARGINTOP);
  TXV_MAXLINES = r.Count("maximum lines", TXV_MAXLINES);
  r.Int("line height", TXV_LINEHEIGHT);
  r.Int("window position x", TXV_WINX);
  r.Int("window position y", TXV_WINY);
  r.Int("window width", TXV_WINW);
  r.Int("window height", TXV_WINH);
  r.Int("image padding", TXV_IMAGEPADDING);
  r.Int("page number position x", TXV_PAGENUM_X);
  r.Int("page number position y", TXV_PAGENUM_Y);
  r.Int("page number color", TXV_PAGENUM_COLOR);
  r.Text("page number format", TXV_PAGENUM_FORMAT);

  r.Section("help menu");
  HELP_MENU_ITEMS = r.Count("help_menu_items", 6);
  r.Text("music", HELP_MENU_MUSIC);
  HELP_FILES.assign(static_cast<size_t>(HELP_MENU_ITEMS), "");
  HELP_FILES_LOCKED.assign(static_cast<size_t>(HELP_MENU_ITEMS), 0);
  for (int32_t i = 0; i < HELP_MENU_ITEMS; ++i) {
    const std::string key = "help_file_" + IntToText(i);
    if (i < 6) HELP_FILES[i] = HELP_FILE_NAMES[i];
    r.Text(key, HELP_FILES[i]);
    r.Byte(key + "_locked", HELP_FILES_LOCKED[i]);
  }

  r.Section("game options");
  r.Byte("hud enabled", DEF_HUD_ENABLED);
  r.Int("record demo", DEF_RECORD_DEMO);

  r.Section("intro");
  r.Int("text color", INTRO_TEXTCOLOR);

  r.Section("scroller");
  r.Text("fontfile", SCROLLER_FONTFILE);
  r.Int("fontsize", SCROLLER_FONTSIZE);
  r.Int("text color", SCROLLER_COLOR);
  SCROLLER_SPEED = DEF_MAXFPS;
  r.Int("speed", SCROLLER_SPEED);
  r.Text("background", SCROLLER_BACKGROUND);
  r.Text("music", SCROLLER_MUSIC);
  r.Byte("hires", SCROLLER_HIRES);

  r.Section("highscores");
  r.Byte("text color", HS_TEXT_COLOR);
  r.Int("back color", HS_BACK_COLOR);
  r.Int("names x", HS_NAMES_X);
  r.Int("names y", HS_NAMES_Y);
  r.Int("names width", HS_NAMES_WIDTH);
  r.Int("scores x", HS_SCORES_X);
  r.Int("scores y", HS_SCORES_Y);
  HS_NAMES.assign(std::begin(HIGH_SCORE_NAMES), std::end(HIGH_SCORE_NAMES));
  HS_SCORES.assign(8, 10000);
  HS_INFOS.assign(8, 0);
  for (int32_t i = 0; i < 8; ++i) {
    r.Text(Indexed("name", i), HS_NAMES[i]);
    r.Int(Indexed("score", i), HS_SCORES[i]);
    r.Int(Indexed("info", i), HS_INFOS[i]);
  }

  r.Section("levels");
  LVL_MAXLVL = r.Limited("max level", -1, MAX_TABLE_COUNT - 1);
  LVL_LASTLEVEL = LVL_MAXLVL;
  r.Int("final level", LVL_LASTLEVEL);
  const size_t levels = LVL_MAXLVL >= 0 ? static_cast<size_t>(LVL_MAXLVL) + 1 : 0;
  LVL_FILES.assign(levels, "");
  LVL_NAMES.assign(levels, "");
  LVL_MESSAGES.assign(levels, "");
  for (int32_t i = 0; i < static_cast<int32_t>(levels); ++i) {
    const std::string n = IntToText(i);
    LVL_FILES[i] = "Level" + n;
    r.Text("level" + n, LVL_FILES[i]);
    r.Text("title" + n, LVL_NAMES[i]);
    r.Text("message" + n, LVL_MESSAGES[i]);
  }
  r.Text("worldmap", LVL_WORLDMAP);
  r.Text("worldmap title", LVL_WORLDMAP_TITLE);
  r.Text("worldmap message", LVL_WORLDMAP_MESSAGE);

  r.Section("actor physics");
  r.Float("max fall speed", PH_MAX_FALL_SPEED);
  r.Float("gravity", PH_GRAVITY);
  r.Float("cw", PH_CW);
  r.Int("visibility tolerance", VISIBILITY_TOLERANCE);
  r.Int("check movement", CHECK_MOVEMENT);
  r.Byte("scroll ahead", SCROLL_AHEAD);

  r.Section("difficulties");
  r.Byte("count", NUM_DIFFICULTIES);
  DIFFICULTIES.assign(NUM_DIFFICULTIES, nullptr);
  for (int32_t i = 0; i < NUM_DIFFICULTIES; ++i) {
    Ref<TDifficulty> d = DefaultDifficulty(i);
    r.Byte(Indexed("Skill", i), d->Skill);
    r.Text(Indexed("Name", i), d->Name);
    d->MenuEntry = "BEGIN " + Upper(d->Name) + " GAME";
    r.Text(Indexed("MenuEntry", i), d->MenuEntry);
    r.Text(Indexed("Info", i), d->Info);
    r.Text(Indexed("LockedInfo", i), d->LockedInfo);
    r.Byte(Indexed("Locked", i), d->Locked);
    r.Byte(Indexed("Speedrun", i), d->Speedrun);
    r.Byte(Indexed("NoLives", i), d->NoLives);
    r.Byte(Indexed("IngameSavingAllowed", i), d->IngameSavingAllowed);
    r.Byte(Indexed("WorldmapSavingAllowed", i), d->WorldmapSavingAllowed);
    r.Byte(Indexed("CheatsAllowed", i), d->CheatsAllowed);
    // Quick saves have no key of their own: they follow the cheat permission.
    r.Byte(Indexed("CheatsAllowed", i), d->QuicksaveAllowed);
    DIFFICULTIES[i] = d;
  }

  r.Section("status window");
  r.Text("tokens_title", STAT_TOKENS_TITLE);

  r.Section("sounds");
  SOUND_COUNT = r.Count("count", 0);
  SOUND_FILES.assign(static_cast<size_t>(SOUND_COUNT), "");
  SOUND_PRIORITIES.assign(static_cast<size_t>(SOUND_COUNT), 0);
  for (int32_t i = 0; i < SOUND_COUNT; ++i) {
    const std::string entry = Indexed("sounds", i);
    r.Text(entry + ".filename", SOUND_FILES[i]);
    if (!SOUND_FILES[i].empty()) SOUND_FILES[i] = "Sounds/" + SOUND_FILES[i];
    r.Int(entry + ".priority", SOUND_PRIORITIES[i]);
  }
}

}  // namespace mx
