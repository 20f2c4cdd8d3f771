#pragma once
// The game constants of "game.ini": read once at start-up, never changed afterwards. Scripts
// see the object as "Config", so the field names are part of the script interface.
#include <cstdint>
#include <string>
#include <vector>

#include "core/difficulty.h"
#include "core/ini_parser.h"
#include "platform/object.h"

namespace mx {

class TConstsReader;

class TGlobalConsts : public TObject {
  MX_TYPE(TGlobalConsts, TObject)

public:
  // Counts read from the file that size a table are cut to this, so a typo cannot make the
  // program allocate gigabytes or loop for minutes.
  static constexpr int32_t MAX_TABLE_COUNT = 65536;

  std::string GAMETITLE = "untitled game";
  std::string TITLE_IMAGE = "title";
  uint8_t PLAYENGINEINTRO = 1;
  uint8_t DUMP_INI = 0;
  uint8_t EDIT_PRELOADPICS = 1;
  uint8_t EDIT_OPTIMIZEMAPS = 1;
  int32_t EDIT_MAPEDIT_WINWIDTH = 640;
  int32_t EDIT_MAPEDIT_WINHEIGHT = 480;
  int32_t EDIT_MOUSEWHEELSPEED = 3;
  std::string DEF_LANGUAGE = "English";
  float GR_WIDTH = 320.0f;
  float GR_HEIGHT = 240.0f;
  int32_t DEF_GWIDTH = 640;
  int32_t DEF_GHEIGHT = 480;
  int32_t DEF_GBITS = 32;
  int32_t DEF_GHERTZ = 60;
  int32_t DEF_MAXFPS = 60;
  int32_t DEF_WINDOWED = 1;
  int32_t DEF_BLEND = 1;
  int32_t DEF_INTSCALE = 0;
  int32_t DEF_KEEPRATIO = 0;
  float DEF_MUSICVOL = 0.2f;
  float DEF_SOUNDVOL = 1.0f;
  int32_t DEF_MUSICCHANNELS = 1;
  int32_t DEF_SOUNDCHANNELS = 3;
  uint8_t MUSIC_FORCE_RESTART = 0;
  uint8_t MAX_AMMO = 255;
  uint8_t MAX_LIVES = 255;
  uint8_t DEF_AMMO = 5;
  uint8_t DEF_LIVES = 3;
  int32_t DEF_NEXT_LIFE_SCORE = 20000;
  uint8_t DEF_NEXT_LIFE_DROPS = 100;
  std::vector<int32_t> ColorTable;
  int32_t BorderColor = 0;
  std::string MENU_BG_IMAGE = "menu";
  int32_t MENU_POSX = 75;
  int32_t MENU_POSY = 69;
  int32_t MENU_WIDTH = 159;
  int32_t MENU_HEIGHT = 101;
  int32_t MENU_BACKCOLOR = 8;
  int32_t MENU_TEXTCOLOR1 = 2;
  int32_t MENU_TEXTCOLOR2 = 10;
  uint8_t MENU_SHOWVERSION = 0;
  std::string MENU_MUSIC;
  int32_t MINICHEATS = 0;
  int32_t MENU_MAXSAVES = 6;
  int32_t TILE_WIDTH = 16;
  int32_t TILE_HEIGHT = 16;
  int32_t HALF_TILE_WIDTH = 8;
  int32_t HALF_TILE_HEIGHT = 8;
  int32_t WIN_BORDERSTYLE = 0;
  int32_t WIN_COLOR1 = 9;
  int32_t WIN_COLOR2 = 3;
  int32_t WIN_COLOR3 = 11;
  int32_t WIN_TITLECOLOR = 15;
  int32_t WIN_BACKCOLOR = 15;
  int32_t WIN_TEXTCOLOR = 0;
  std::string WIN_IMAGE;
  uint8_t WIN_TEXTSHADOW = 0;
  int32_t MW_WIDTH = 208;
  int32_t MW_HEIGHT = 64;
  int32_t MW_X = 56;
  int32_t MW_Y = 88;
  int32_t MW_IMAGEX = 0;
  int32_t MW_IMAGEY = 0;
  int32_t TXV_BACKCOLOR = 4;
  std::string TXV_BACKIMAGE = "help_background";
  int32_t TXV_TEXTCOLOR = 14;
  int32_t TXV_MARGINLEFT = 2;
  int32_t TXV_MARGINRIGHT = 2;
  int32_t TXV_MARGINTOP = 2;
  int32_t TXV_MAXLINES = 25;
  int32_t TXV_LINEHEIGHT = 10;
  int32_t TXV_WINW = 304;
  int32_t TXV_WINH = 208;
  int32_t TXV_WINX = 8;
  int32_t TXV_WINY = 8;
  int32_t TXV_IMAGEPADDING = 6;
  int32_t TXV_PAGENUM_X = 294;
  int32_t TXV_PAGENUM_Y = 226;
  int32_t TXV_PAGENUM_COLOR = 13;
  std::string TXV_PAGENUM_FORMAT = "%p/%m";
  int32_t INTRO_TEXTCOLOR = 0xFFAA00;
  std::string SCROLLER_FONTFILE = "Fonts/font.ttf";
  int32_t SCROLLER_FONTSIZE = 20;
  int32_t SCROLLER_COLOR = 0xFFFFFF;
  int32_t SCROLLER_SPEED = 60;
  std::string SCROLLER_BACKGROUND;
  std::string SCROLLER_MUSIC;
  uint8_t SCROLLER_HIRES = 0;
  uint8_t HS_TEXT_COLOR = 8;
  int32_t HS_BACK_COLOR = -1;
  int32_t HS_NAMES_X = 24;
  int32_t HS_NAMES_Y = 67;
  int32_t HS_NAMES_WIDTH = 165;
  int32_t HS_SCORES_X = 295;
  int32_t HS_SCORES_Y = 67;
  std::vector<std::string> HS_NAMES;
  std::vector<int32_t> HS_SCORES;
  std::vector<int32_t> HS_INFOS;
  int32_t LVL_MAXLVL = -1;
  int32_t LVL_LASTLEVEL = -1;
  std::vector<std::string> LVL_FILES;
  std::vector<std::string> LVL_NAMES;
  std::vector<std::string> LVL_MESSAGES;
  std::string LVL_WORLDMAP;
  std::string LVL_WORLDMAP_TITLE;
  std::string LVL_WORLDMAP_MESSAGE;
  float PH_MAX_FALL_SPEED = 5.0f;
  float PH_GRAVITY = 0.175f;
  float PH_CW = 0.0625f;
  int32_t VISIBILITY_TOLERANCE = 32;
  int32_t CHECK_MOVEMENT = 1;
  uint8_t SCROLL_AHEAD = 0;
  int32_t HELP_MENU_ITEMS = 6;
  std::vector<std::string> HELP_FILES;
  std::vector<uint8_t> HELP_FILES_LOCKED;
  std::string HELP_MENU_MUSIC;
  uint8_t DEF_HUD_ENABLED = 1;
  int32_t DEF_RECORD_DEMO = 1;
  // D, B and G held together: a combination no game binds and nobody presses by chance.
  int32_t DEBUG_KEY_0 = 68;
  int32_t DEBUG_KEY_1 = 66;
  int32_t DEBUG_KEY_2 = 71;
  uint8_t DEBUG_KEYS = 1;
  uint8_t NUM_DIFFICULTIES = 3;
  std::vector<Ref<TDifficulty>> DIFFICULTIES;
  std::string STAT_TOKENS_TITLE = "TOKENS";
  int32_t SOUND_COUNT = 0;
  std::vector<std::string> SOUND_FILES;
  std::vector<int32_t> SOUND_PRIORITIES;

  // Every constant at its default, as a game without "game.ini" has it.
  TGlobalConsts();

  // The constants of "game.ini" merged over all data paths; with the switch "dumpini" the
  // complete file is written to the user folder as a template for game authors.
  static Ref<TGlobalConsts> Create();
  // The constants of a parsed "game.ini". With dumpIni the parser also keeps every default it
  // hands out, so that saving it afterwards gives a complete file.
  static Ref<TGlobalConsts> Create(TIniParser& ini, bool dumpIni);

  std::string GetTitleImageName() const;

private:
  void _Read(TIniParser& ini);
  // Game, editors, language, graphics, cheats, sound and game state.
  void _ReadProgram(TConstsReader& r);
  // Colour table, menus, tiles, windows, message windows and text view.
  void _ReadLayout(TConstsReader& r);
  // Help menu, game options, intro, scroller and high scores.
  void _ReadScreens(TConstsReader& r);
  // Levels, actor physics, difficulties, status window and sounds.
  void _ReadWorld(TConstsReader& r);
};

// Holds the defaults until the start-up replaces it with the constants of the game.
extern Ref<TGlobalConsts> GlobalConsts;

// The unit's start-up, after the path manager's.
void InitGlobalConsts();

}  // namespace mx
